#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Tells layout groups how big an object wants to be, or that it is none of their business.
// A negative preferred width or height means "ask the content".
class UiLayoutElement : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    float PreferredWidth() const { return m_preferred.x; }
    float PreferredHeight() const { return m_preferred.y; }
    void SetPreferredSize(Vector2 size) { m_preferred = size; }
    bool IgnoresLayout() const { return m_ignoreLayout; }
    void SetIgnoresLayout(bool ignore) { m_ignoreLayout = ignore; }

private:
    Vector2 m_preferred{-1, -1};
    bool m_ignoreLayout = false;
};

}  // namespace tidora
