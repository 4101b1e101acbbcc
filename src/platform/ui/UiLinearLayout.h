#pragma once

#include "platform/ui/UiLayoutGroup.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Places the children one after another, left to right or top to bottom, with spacing between
// them, inside the padding. Each child keeps its preferred size unless the group controls the
// size: then along the row the children share the free space (when expanding), and across it
// they fill the row. The block of children is aligned in the group by the child alignment.
class UiLinearLayout : public UiLayoutGroup {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    enum class Direction { Horizontal, Vertical };

    explicit UiLinearLayout(Direction direction = Direction::Vertical) : m_direction(direction) {}

    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction) { m_direction = direction; }
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    // Along the row: children share the space left after their preferred sizes.
    void SetExpandChildren(bool expand) { m_expand = expand; }
    // Across the row: children take the full inner width (vertical) or height (horizontal).
    void SetFillAcross(bool fill) { m_fillAcross = fill; }

    void Arrange(const UiRect& self) override;
    Vector2 PreferredSize(const UiRect& self) const override;

private:
    Direction m_direction;
    float m_spacing = 0;
    bool m_expand = false;
    bool m_fillAcross = false;
};

}  // namespace tidora
