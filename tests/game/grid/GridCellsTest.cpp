// The cell array, the entry column, the landing layer and the drag step.

#include <gtest/gtest.h>

#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/grid/GridFixture.h"

namespace tidora::test {
namespace {

using CellList = std::vector<Vector3Int>;

// Pins down where items may stand in the grid and how they get there. An item enters over the
// front row: the grid picks the nearest allowed column, then looks for the lowest layer where the
// whole shape fits. A drag step shifts the item sideways, drops the part of the step that would
// leave the grid, and runs the same kind of layer search again. Tests that need an exact
// arrangement skip the entry and place obstacles with Init followed by MoveToMinPoint.
TEST(DiscreteGridIndexTest, RunsXThenZThenYAndRefusesNegatives) {
    struct Case {
        Vector3Int index;
        int expected;
    };
    const Vector3Int size{4, 8, 3};
    // The index is x + z * 4 + y * 4 * 3 for this size: {1, 0, 2} gives 1 + 8 = 9, and the last
    // cell {3, 7, 2} gives 3 + 8 + 84 = 95. A negative part on any axis gives -1 instead of
    // wrapping into a neighbouring row.
    const Case cases[] = {
        {{0, 0, 0}, 0},  {{3, 0, 0}, 3},   {{0, 0, 1}, 4},   {{1, 0, 2}, 9},   {{0, 1, 0}, 12},
        {{3, 7, 2}, 95}, {{-1, 0, 0}, -1}, {{0, -1, 0}, -1}, {{0, 0, -1}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DiscreteGrid::IndexOf(c.index, size), c.expected) << c.index;
    }
}

class GridCellsTest : public GridTest {};

TEST_F(GridCellsTest, CellsSitAtTheirFormulaIndexWithScaledLocalPositions) {
    // The three sizes and the three scales all differ, so a mix-up of two axes would show.
    const DiscreteGrid& grid = MakeGrid({3, 2, 4}, {7, 1, -2}, {0.5f, 0.25f, 2});
    ASSERT_EQ(grid.Cells().size(), 24u);
    for (size_t i = 0; i < grid.Cells().size(); ++i) {
        const DiscreteGrid::DiscreteCell& cell = grid.Cells()[i];
        EXPECT_EQ(DiscreteGrid::IndexOf(cell.XYZindex, grid.GridSize()), static_cast<int>(i));
        // Local positions leave out the grid's own place at {7, 1, -2}.
        EXPECT_EQ(cell.localPosition, Vector3::Scale(cell.XYZindex.ToVector3(), {0.5f, 0.25f, 2}));
    }
    ASSERT_EQ(grid.BottomLayerCells().size(), 12u);
    for (const DiscreteGrid::DiscreteCell& cell : grid.BottomLayerCells()) {
        EXPECT_EQ(cell.XYZindex.y, 0);
    }
    // Index 5 is x = 2 in the row z = 1, as 2 + 1 * 3 = 5; scaled by 0.5 and 2 that is the local
    // position (1, 0, 2).
    EXPECT_EQ(grid.Cells()[5].ToString(),
              "[DiscreteCell IsStaticCell=False localPosition=(1, 0, 2) XYZindex=(2, 0, 1) "
              "discreteTransform=null]");
}

TEST_F(GridCellsTest, AGridOfNoCellsIsLoggedAndTakesOneCell) {
    const DiscreteGrid& grid = MakeGrid({0, 4, 4});
    // One zero is enough to replace the whole size; the two valid fours are not kept.
    EXPECT_EQ(grid.GridSize(), (Vector3Int{1, 1, 1}));
    EXPECT_EQ(grid.Cells().size(), 1u);
    EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
}

// The entry search offers column 0 and the columns 1 .. sizeX - w - 2 of the front row.
TEST_F(GridCellsTest, EntryColumnIsTheNearestCandidateOfTheFrontRow) {
    struct Case {
        const char* name;
        int gridWidth;
        CellList shape;
        float itemX;  // grid-local x of the item held over the ribbon
        int expected;
    };
    const CellList cube{{0, 0, 0}};
    const CellList bar{{0, 0, 0}, {1, 0, 0}};
    // For a cube in 6 columns the range is 1 .. 6 - 1 - 2, so 3 is the last candidate even with
    // the item held at x = 5. A bar in 4 columns gives 1 .. 0, an empty range that leaves only
    // column 0.
    const Case cases[] = {
        {"far right of 4 columns: 2 and 3 are no candidates", 4, cube, 3.0f, 1},
        {"left of 4 columns", 4, cube, 0.1f, 0},
        {"a tie keeps the lower column", 4, cube, 0.5f, 0},
        {"a bar in 4 columns has only column 0", 4, bar, 3.0f, 0},
        {"far right of 6 columns", 6, cube, 5.0f, 3},
        {"middle of 6 columns", 6, cube, 2.2f, 2},
        {"a bar far right of 7 columns", 7, bar, 6.0f, 3},
        {"as wide as the grid", 2, bar, 1.0f, 0},
    };
    // Away from the world origin, so that a search mixing world and grid-local x would pick a
    // wrong column.
    const Vector3 origin{10, 2, -5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiscreteGrid& grid = MakeGrid({c.gridWidth, 4, 3}, origin);
        DiscreteTransform& item = MakeItem(c.shape);
        item.GetTransform().SetPosition(origin + Vector3{c.itemX, 0.3f, -1.5f});
        ASSERT_TRUE(grid.CalculateMoveToCellPosition(item));
        // The result is a world position on the grid's front bottom row; the item's own height of
        // 0.3 and its place in front of the grid do not carry over.
        EXPECT_EQ(grid.LastCalculatedPosition(), (origin + Vector3{static_cast<float>(c.expected), 0, 0}));
        ASSERT_EQ(grid.LastCalculatedIndexes().size(), c.shape.size());
        for (size_t i = 0; i < c.shape.size(); ++i) {
            // These are the shape's offsets moved to the chosen column, still at their own
            // heights.
            EXPECT_EQ(grid.LastCalculatedIndexes()[i], (c.shape[i] + Vector3Int{c.expected, 0, 0}));
        }
        EXPECT_TRUE(grid.IsCanStayOnGrid(item));
    }
}

TEST_F(GridCellsTest, AnItemWiderThanTheGridCannotEnterAndLeavesTheLastSearchAlone) {
    DiscreteGrid& grid = MakeGrid({5, 4, 3});
    DiscreteTransform& cube = MakeItem({{0, 0, 0}});
    cube.GetTransform().SetPosition({1, 0, -1});
    // The check runs the column search itself, which is what fills the stored indexes compared at
    // the end.
    ASSERT_TRUE(grid.IsCanStayOnGrid(cube));
    DiscreteTransform& wide = MakeItem({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}});
    EXPECT_FALSE(grid.IsCanStayOnGrid(wide));
    EXPECT_EQ(log.Count(LogSeverity::Error, DiscreteGrid::WIDTH_ERROR), 1u);
    // Still the cube's column from the first check. A caller has to look at the returned result
    // before using the stored indexes, since a refusal leaves older ones in place.
    EXPECT_EQ(grid.LastCalculatedIndexes(), (CellList{{1, 0, 0}}));
}

TEST_F(GridCellsTest, EnteringLandsTheItemOnItsLayerCentredOnItsFootprint) {
    DiscreteGrid& grid = MakeGrid({4, 4, 3}, {10, 2, -5}, {1, 0.5f, 1});
    int taken = 0;
    const Disposable counting = grid.EventRemoveItemFromRibbon.Subscribe([&] { ++taken; });
    DiscreteTransform& floor = MakeItem({{0, 0, 0}}, "Floor");
    ASSERT_TRUE(Enter(grid, floor, 0));
    DiscreteTransform& bar = MakeItem({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, "Square");
    ASSERT_TRUE(Enter(grid, bar, 0));

    EXPECT_EQ(taken, 2);
    EXPECT_TRUE(bar.IsInCup());
    EXPECT_EQ(Cells(bar), (CellList{{0, 1, 0}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1}}));
    // The pivot goes to the middle of the 2 by 2 footprint: half a cell in x and z from the
    // origin, and one layer of 0.5 up, so {10, 2, -5} becomes {10.5, 2.5, -4.5}.
    EXPECT_EQ(bar.GetTransform().Position(), (Vector3{10.5f, 2.5f, -4.5f}));
    EXPECT_EQ(HolderOf(grid, {1, 1, 1}), &bar);
    // The square rests on the floor item by one corner and leaves the cell beside that item empty.
    EXPECT_EQ(HolderOf(grid, {1, 0, 0}), nullptr);
    ASSERT_EQ(grid.DiscreteTransforms().size(), 2u);
}

TEST_F(GridCellsTest, AColumnFilledToTheTopRefusesEntry) {
    // With 3 columns and a one-cell item the range 1 .. 3 - 1 - 2 is empty, so column 0 is the
    // only way in. Two items fill its two layers, and the free columns next to it do not help.
    DiscreteGrid& grid = MakeGrid({3, 2, 2});
    ASSERT_TRUE(Enter(grid, MakeItem({{0, 0, 0}}, "A"), 0));
    ASSERT_TRUE(Enter(grid, MakeItem({{0, 0, 0}}, "B"), 0));
    DiscreteTransform& third = MakeItem({{0, 0, 0}}, "C");
    third.GetTransform().SetPosition({0, 0, -1});
    EXPECT_FALSE(grid.IsCanStayOnGrid(third));
}

TEST_F(GridCellsTest, AShapeWithNoCubeAtItsBottomFindingNoLayerCannotSlipInBelowIt) {
    DiscreteGrid& grid = MakeGrid({3, 2, 1});
    DiscreteTransform& obstacle = MakeItem({{0, 0, 0}}, "Obstacle");
    obstacle.Init(grid, Vector3::One(), grid.DragPlane());
    obstacle.MoveToMinPoint({{0, 1, 0}}, {}, false);
    // The cube sits one above the shape's base, so base layer 0 needs layer 1, which is taken, and
    // base layer 1 needs layer 2, which the grid does not have. The free cell at the bottom must
    // not be offered.
    DiscreteTransform& raised = MakeItem({{0, 1, 0}}, "Raised");
    raised.GetTransform().SetPosition({0, 0, -1});
    EXPECT_FALSE(grid.IsCanStayOnGrid(raised)) << "its cube's own layer is taken and the next is outside";
}

// Obstacles are one-cube items put on their cells directly.
TEST_F(GridCellsTest, LandingLayerIsTheLowestWhereEveryCubeFits) {
    struct Case {
        const char* name;
        CellList obstacles;
        CellList shape;
        CellList indexes;  // where the shape's cubes stand in x and z
        // The layer of the shape's base, not of its lowest cube; -1 when no layer fits.
        int expected;
    };
    const CellList bar{{0, 0, 0}, {1, 0, 0}};
    // In the rescan case the first cube is blocked at layer 0 and the second at layer 1, so the
    // first has to be tried again at layer 2. The tall shape under an overhang at layer 1 would
    // need layers 0 and 1, then 1 and 2, and fits at 2 and 3.
    const Case cases[] = {
        {"empty", {}, bar, {{0, 0, 0}, {1, 0, 0}}, 0},
        {"an item under one cube", {{1, 0, 0}}, bar, {{0, 0, 0}, {1, 0, 0}}, 1},
        {"a gap under an overhang", {{0, 2, 0}, {1, 2, 0}}, bar, {{0, 0, 0}, {1, 0, 0}}, 0},
        {"a step rescans from the first cube", {{0, 0, 0}, {1, 1, 0}}, bar, {{0, 0, 0}, {1, 0, 0}}, 2},
        {"an overhang too low for a tall shape",
         {{0, 1, 0}},
         {{0, 0, 0}, {0, 1, 0}},
         {{0, 0, 0}, {0, 1, 0}},
         2},
        {"a blocked upper cube moves the base one layer up, to the lowest where both fit",
         {{1, 2, 0}},
         {{0, 0, 0}, {1, 2, 0}},
         {{0, 0, 0}, {1, 2, 0}},
         1},
        {"filled to the top",
         {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 0}},
         {{0, 0, 0}},
         {{0, 0, 0}},
         -1},
        {"off the side", {}, bar, {{2, 0, 0}, {3, 0, 0}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh grid for each case keeps the obstacles of one row out of the next.
        DiscreteGrid& grid = MakeGrid({3, 6, 2});
        for (const Vector3Int& cell : c.obstacles) {
            DiscreteTransform& obstacle = MakeItem({{0, 0, 0}}, "Obstacle");
            obstacle.Init(grid, Vector3::One(), grid.DragPlane());
            obstacle.MoveToMinPoint({cell}, {}, false);
        }
        DiscreteTransform& item = MakeItem(c.shape);
        EXPECT_EQ(grid.GetMinOyCellPositions(c.indexes, item), c.expected);
    }
}

TEST_F(GridCellsTest, WithNoLandingLayerEveryCubeIsRefused) {
    DiscreteGrid& grid = MakeGrid({2, 2, 1});
    DiscreteTransform& obstacle = MakeItem({{0, 0, 0}}, "Obstacle");
    obstacle.Init(grid, Vector3::One(), grid.DragPlane());
    obstacle.MoveToMinPoint({{0, 1, 0}}, {}, false);
    // A tall L: its upper cube would come out at layer 0 if only the base layer were lowered.
    DiscreteTransform& tall = MakeItem({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    tall.Init(grid, Vector3::One(), grid.DragPlane());
    Vector3 position;
    // All three cubes get layer -1, the two upper ones included, so none of them maps to a cell:
    // the index formula refuses a negative y.
    EXPECT_EQ(tall.CalculateOy(position, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}),
              (CellList{{0, -1, 0}, {0, -1, 0}, {1, -1, 0}}));
}

TEST_F(GridCellsTest, DraggingSideOnLandsOnTopOrInTheGap) {
    DiscreteGrid& grid = MakeGrid({5, 6, 3}, {3, 0, 3}, {1, 0.5f, 1});
    DiscreteTransform& bar = MakeItem({{0, 0, 0}, {1, 0, 0}}, "Bar");
    ASSERT_TRUE(Enter(grid, bar, 0));
    // A low block at x = 3 and a bridge with a one-layer gap under it at z = 2.
    DiscreteTransform& block = MakeItem({{0, 0, 0}}, "Block");
    block.Init(grid, Vector3::One(), grid.DragPlane());
    block.MoveToMinPoint({{3, 0, 0}}, {}, false);
    DiscreteTransform& bridge = MakeItem({{0, 0, 0}, {1, 0, 0}}, "Bridge");
    bridge.Init(grid, Vector3::One(), grid.DragPlane());
    bridge.MoveToMinPoint({{2, 1, 2}, {3, 1, 2}}, {}, false);

    const float startY = bar.GetTransform().Position().y;
    DragTo(grid, bar, {2, 0, 0});
    // The drag asked for layer 0, but the block at x = 3 holds that cell, so the layer search
    // lifts the whole bar by one.
    EXPECT_EQ(Cells(bar), (CellList{{2, 1, 0}, {3, 1, 0}}));
    EXPECT_FLOAT_EQ(bar.GetTransform().Position().y, startY + 0.5f);
    EXPECT_EQ(HolderOf(grid, {0, 0, 0}), nullptr);

    DragTo(grid, bar, {2, 0, 2});
    // The bridge fills layer 1 here, and the bar goes underneath it: the search works up from the
    // floor and does not drop the item from above.
    EXPECT_EQ(Cells(bar), (CellList{{2, 0, 2}, {3, 0, 2}}));
    EXPECT_FLOAT_EQ(bar.GetTransform().Position().y, startY);
    EXPECT_EQ(HolderOf(grid, {2, 0, 2}), &bar);
    // Moving on has to release the cells held before, or the bar would block later items from
    // places it has left.
    EXPECT_EQ(HolderOf(grid, {2, 1, 0}), nullptr);
}

TEST_F(GridCellsTest, AStepOffTheSideKeepsOnlyTheOtherAxis) {
    struct Case {
        Vector3Int delta;
        CellList cells;
        Vector3Int expected;
    };
    // An axis is judged over all the item's cells. In the first row the cube at x = 2 could move
    // to 3, but its neighbour would go to 4, outside the 4 columns, so x is dropped and z stays.
    // In the fourth row both axes leave the grid and nothing remains.
    const Case cases[] = {
        {{1, 0, 1}, {{2, 0, 0}, {3, 0, 0}}, {0, 0, 1}},
        {{-1, 0, -1}, {{0, 0, 1}}, {0, 0, -1}},
        {{1, 0, 1}, {{1, 0, 2}}, {1, 0, 0}},
        {{-1, 0, 1}, {{0, 0, 2}}, {0, 0, 0}},
        {{1, 0, -1}, {{1, 0, 1}, {2, 0, 1}}, {1, 0, -1}},
    };
    const DiscreteGrid& grid = MakeGrid({4, 4, 3});
    for (const Case& c : cases) {
        EXPECT_EQ(grid.CorrectPositionIndexDelta(c.delta, c.cells), c.expected)
            << c.delta << " from " << c.cells[0];
    }
}

TEST_F(GridCellsTest, ADiagonalDragAtTheRightEdgeMovesOnlyInDepth) {
    DiscreteGrid& grid = MakeGrid({4, 4, 3});
    DiscreteTransform& bar = MakeItem({{0, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(Enter(grid, bar, 0));
    DragTo(grid, bar, {2, 0, 0});
    ASSERT_EQ(Cells(bar), (CellList{{2, 0, 0}, {3, 0, 0}}));
    const Vector3 before = bar.GetTransform().Position();
    // The item must be selected first, because OnUpdate moves only what is held.
    ASSERT_TRUE(grid.IsSelectedDiscrete(bar.Object(), DownAt(before)));
    StepTowards(grid, bar, {3, 0, 1});
    // Checked before any release: the cells are already taken over during the drag.
    EXPECT_EQ(Cells(bar), (CellList{{2, 0, 1}, {3, 0, 1}}));
    EXPECT_EQ(bar.GetTransform().Position(), (before + Vector3{0, 0, 1}));
}

TEST_F(GridCellsTest, ARefusedStepLeavesTheItemWhereItWas) {
    DiscreteGrid& grid = MakeGrid({3, 2, 2});
    DiscreteTransform& tower = MakeItem({{0, 0, 0}, {0, 1, 0}}, "Tower");
    tower.Init(grid, Vector3::One(), grid.DragPlane());
    tower.MoveToMinPoint({{1, 0, 0}, {1, 1, 0}}, {}, false);
    DiscreteTransform& cube = MakeItem({{0, 0, 0}}, "Cube");
    ASSERT_TRUE(Enter(grid, cube, 0));
    const Vector3 before = cube.GetTransform().Position();
    ASSERT_TRUE(grid.IsSelectedDiscrete(cube.Object(), DownAt(before)));
    // The tower fills both layers of column 1, so the sideways step is inside the grid but finds
    // no layer to land on.
    StepTowards(grid, cube, {1, 0, 0});
    EXPECT_EQ(Cells(cube), (CellList{{0, 0, 0}}));
    EXPECT_EQ(cube.GetTransform().Position(), before);
    EXPECT_EQ(HolderOf(grid, {1, 1, 0}), &tower);
}

}  // namespace
}  // namespace tidora::test
