#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiGeometry.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class UiRect;

// A component that places the children of its rectangle. The canvas runs it during layout, after
// its own rectangle is known and before the children's are computed. Children that are inactive,
// have no UiRect or ignore layout (UiLayoutElement) are left alone.
class UiLayoutGroup : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    const UiPadding& Padding() const { return m_padding; }
    void SetPadding(UiPadding padding) { m_padding = padding; }
    UiAlignment ChildAlignment() const { return m_alignment; }
    void SetChildAlignment(UiAlignment alignment) { m_alignment = alignment; }

    // Sets the anchors, pivots, positions and sizes of the children inside `self`.
    virtual void Arrange(const UiRect& self) = 0;
    // The size this group needs for its children, padding included.
    virtual Vector2 PreferredSize(const UiRect& self) const = 0;

protected:
    // The children it places, in sibling order.
    std::vector<UiRect*> LaidOutChildren() const;
    // Pins a child by its top-left corner at (x, y) from the top-left of the parent, with a size.
    static void Place(UiRect& child, Vector2 fromTopLeft, Vector2 size);

private:
    UiPadding m_padding;
    UiAlignment m_alignment = UiAlignment::TopLeft;
};

// The size an object asks of a layout group: a UiLayoutElement's preference, else a nested
// group's, else a text's, else its current size. A wrapping text wraps to `wrapWidth` when
// given (> 0), else to its own authored width.
Vector2 PreferredSizeOf(const UiRect& rect, float wrapWidth = -1);

}  // namespace tidora
