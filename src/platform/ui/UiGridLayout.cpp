/*
 * Arranges a layout group's children in a grid of equal cells. Arrange and PreferredSize both take
 * the column count from ColumnsFor, so the block being aligned has the same shape as the one
 * measured.
 */
#include "platform/ui/UiGridLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/UiRect.h"

namespace tidora {

int UiGridLayout::ColumnsFor(const UiRect& self, size_t count) const {
    if (count == 0) {
        return 0;
    }
    int columns = m_columns;
    if (columns == 0) {
        const float inner = self.Rect().width - Padding().left - Padding().right;
        const float pitch = m_cell.x + m_spacing.x;
        // The last column needs no spacing after it, so one spacing is added to the inner width:
        // inner 320, cell 100 and spacing 10 give 330 / 110 = 3. The small term keeps rounding
        // from making that 2.
        columns = pitch > 0 ? static_cast<int>(std::floor((inner + m_spacing.x) / pitch + 1e-4f)) : 1;
    }
    // At least one column even when a cell is wider than the group, and no more than there are
    // children, so empty columns do not widen the block.
    return std::clamp(columns, 1, static_cast<int>(count));
}

Vector2 UiGridLayout::PreferredSize(const UiRect& self) const {
    const size_t count = LaidOutChildren().size();
    const int columns = ColumnsFor(self, count);
    if (columns == 0) {
        return {Padding().left + Padding().right, Padding().top + Padding().bottom};
    }
    // Rounds up: 7 children in 3 columns take 3 rows.
    const int rows =
        static_cast<int>((count + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
    return {Padding().left + Padding().right + columns * m_cell.x + (columns - 1) * m_spacing.x,
            Padding().top + Padding().bottom + rows * m_cell.y + (rows - 1) * m_spacing.y};
}

void UiGridLayout::Arrange(const UiRect& self) {
    const std::vector<UiRect*> children = LaidOutChildren();
    const int columns = ColumnsFor(self, children.size());
    if (columns == 0) {
        return;
    }
    const Vector2 block = PreferredSize(self);
    const float freeX = self.Rect().width - block.x;
    const float freeY = self.Rect().height - block.y;
    const float startX = Padding().left + freeX * HorizontalFactor(ChildAlignment());
    // Offsets run down from the top edge while the factor counts up from the bottom, hence the
    // inversion.
    const float startY = Padding().top + freeY * (1 - VerticalFactor(ChildAlignment()));
    for (size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i % static_cast<size_t>(columns));
        const int row = static_cast<int>(i / static_cast<size_t>(columns));
        Place(*children[i],
              {startX + column * (m_cell.x + m_spacing.x), startY + row * (m_cell.y + m_spacing.y)}, m_cell);
    }
}

void UiGridLayout::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<UiGridLayout>("Tidora.UI.UiGridLayout", "Tidora.UI")
        .Base<UiLayoutGroup>()
        .Field("m_cellSize", &UiGridLayout::m_cell)
        .Field("m_spacing", &UiGridLayout::m_spacing)
        .Property("m_fixedColumns", &UiGridLayout::FixedColumns, &UiGridLayout::SetFixedColumns);
    components.Add<UiGridLayout>(registry);
}

}  // namespace tidora
