#pragma once

#include "platform/ui/UiLayoutGroup.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Places the children in cells of one size, row by row from the top-left, with spacing between
// cells. The column count is fixed, or (0) as many as fit the inner width. The block of cells is
// aligned in the group by the child alignment.
class UiGridLayout : public UiLayoutGroup {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    Vector2 CellSize() const { return m_cell; }
    void SetCellSize(Vector2 size) { m_cell = size; }
    Vector2 Spacing() const { return m_spacing; }
    void SetSpacing(Vector2 spacing) { m_spacing = spacing; }
    int FixedColumns() const { return m_columns; }
    void SetFixedColumns(int columns) { m_columns = std::max(columns, 0); }

    // Columns used for `count` children in `self`.
    int ColumnsFor(const UiRect& self, size_t count) const;

    void Arrange(const UiRect& self) override;
    Vector2 PreferredSize(const UiRect& self) const override;

private:
    Vector2 m_cell{100, 100};
    Vector2 m_spacing;
    int m_columns = 0;
};

}  // namespace tidora
