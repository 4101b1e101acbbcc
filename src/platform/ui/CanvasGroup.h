#pragma once

#include <algorithm>

#include "platform/scene/Component.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Fades, locks or makes touch-transparent a whole branch of the UI at once. Nested groups
// multiply their alpha and each can only take interaction and touch blocking away, not give it
// back, unless it ignores the groups above it.
class CanvasGroup : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = std::clamp(alpha, 0.0f, 1.0f); }
    // Whether the controls inside react to touches (they still stop touches when not).
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    // Whether the graphics inside stop touches; when not, touches pass to what lies below.
    bool BlocksTouches() const { return m_blocksTouches; }
    void SetBlocksTouches(bool blocks) { m_blocksTouches = blocks; }
    bool IgnoresParentGroups() const { return m_ignoreParents; }
    void SetIgnoresParentGroups(bool ignore) { m_ignoreParents = ignore; }

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksTouches = true;
    bool m_ignoreParents = false;
};

}  // namespace tidora
