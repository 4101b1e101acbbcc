/*
 * Places the children of a group in a single row or column and reports the size that arrangement
 * needs. Both passes take the same filtered child list and work in along/across terms, so one
 * calculation serves both directions. Arranging measures first, then shares out or aligns the
 * leftover space, and finally walks a cursor through the children.
 */
#include "platform/ui/UiLinearLayout.h"

#include <algorithm>

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/UiRect.h"

namespace tidora {

namespace {

// Along = the axis children follow each other on; across = the other one.
float Along(Vector2 v, bool horizontal) {
    return horizontal ? v.x : v.y;
}
float Across(Vector2 v, bool horizontal) {
    return horizontal ? v.y : v.x;
}

}  // namespace

Vector2 UiLinearLayout::PreferredSize(const UiRect&) const {
    const bool horizontal = m_direction == Direction::Horizontal;
    const std::vector<UiRect*> children = LaidOutChildren();
    float along = 0, across = 0;
    for (const UiRect* child : children) {
        const Vector2 size = PreferredSizeOf(*child);
        along += Along(size, horizontal);
        across = std::max(across, Across(size, horizontal));
    }
    // The count is unsigned, so with no children size() - 1 would wrap to a huge number; an empty
    // group asks for its padding alone.
    if (children.size() > 1) {
        along += m_spacing * static_cast<float>(children.size() - 1);
    }
    const UiPadding& p = Padding();
    return horizontal ? Vector2{along + p.left + p.right, across + p.top + p.bottom}
                      : Vector2{across + p.left + p.right, along + p.top + p.bottom};
}

void UiLinearLayout::Arrange(const UiRect& self) {
    const bool horizontal = m_direction == Direction::Horizontal;
    const std::vector<UiRect*> children = LaidOutChildren();
    if (children.empty()) {
        return;
    }
    const UiPadding& p = Padding();
    // Padding larger than the rectangle leaves an inner size of zero rather than a negative one.
    const Vector2 inner{std::max(self.Rect().width - p.left - p.right, 0.0f),
                        std::max(self.Rect().height - p.top - p.bottom, 0.0f)};
    std::vector<Vector2> sizes;
    float used = m_spacing * static_cast<float>(children.size() - 1);
    for (const UiRect* child : children) {
        // A filled column gives its children the inner width, so text is measured at that width
        // and its height matches the lines it will really have.
        const bool wrapsToInner = !horizontal && m_fillAcross;
        sizes.push_back(PreferredSizeOf(*child, wrapsToInner ? inner.x : -1));
        used += Along(sizes.back(), horizontal);
    }
    const float free = Along(inner, horizontal) - used;
    float extra = 0;
    // Children only ever grow here: when they overflow, free is negative and they keep their
    // measured sizes. With an inner width of 300, spacing 10 and children of 50 and 100, used is
    // 160, extra is 70, and the widths become 120 and 170.
    if (m_expand && free > 0) {
        extra = free / static_cast<float>(children.size());
        used += free;
    }

    // Offsets from the inner top-left corner; y grows downwards here.
    const float alignX = HorizontalFactor(ChildAlignment());
    const float alignY = 1 - VerticalFactor(ChildAlignment());
    // After expansion used equals the inner length, so the cursor starts at 0 and alignment along
    // the row has no effect.
    float cursor = (Along(inner, horizontal) - used) * (horizontal ? alignX : alignY);
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 size = sizes[i];
        if (horizontal) {
            size.x += extra;
            size.y = m_fillAcross ? inner.y : size.y;
            Place(*children[i], {p.left + cursor, p.top + (inner.y - size.y) * alignY}, size);
            cursor += size.x + m_spacing;
        } else {
            size.y += extra;
            size.x = m_fillAcross ? inner.x : size.x;
            Place(*children[i], {p.left + (inner.x - size.x) * alignX, p.top + cursor}, size);
            cursor += size.y + m_spacing;
        }
    }
}

void UiLinearLayout::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<UiLinearLayout>("Tidora.UI.UiLinearLayout", "Tidora.UI")
        .Base<UiLayoutGroup>()
        .Field("m_direction", &UiLinearLayout::m_direction)
        .Field("m_spacing", &UiLinearLayout::m_spacing)
        .Field("m_expandChildren", &UiLinearLayout::m_expand)
        .Field("m_fillAcross", &UiLinearLayout::m_fillAcross);
    components.Add<UiLinearLayout>(registry);
}

}  // namespace tidora
