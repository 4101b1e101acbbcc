// The solver's placement rules against the real grid: turning, the entry columns, where the drag
// can go and the cells an item lands on.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/solver/PlacementRules.h"
#include "game/solver/SolverFixture.h"

namespace tidora::test {
namespace {

// Runs the solver's placement rules and the live grid on the same shapes and cups and requires
// equal answers. The first two tests compare turning and entry columns on their own. The last one
// combines them: it collects the solver's placements in one map and the anchors found by dragging
// a held item in another, then compares the two. The fixture supplies the live side by lifting,
// nudging and returning items, so each probe has to leave the grid ready for the next.
class PlacementRulesTest : public SolverGridTest {};

TEST_F(PlacementRulesTest, TurningMatchesTheGridsQuarterTurns) {
    const CellList shapes[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 1}},
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 1, 2}},
        {{1, 0, 0}, {2, 0, 1}},  // not anchored at the origin
    };
    for (const CellList& shape : shapes) {
        DiscreteTransform& item = MakeItem(shape);
        // The live item gains one turn per pass, while the solver starts from the original shape
        // with the full number of turns. Going up to 5 carries the comparison past a full circle.
        for (int turns = 0; turns <= 5; ++turns) {
            EXPECT_EQ(PlacementRules::Turned(shape, turns), item.ObjectCellsSize())
                << shape.front() << " turned " << turns;
            EXPECT_EQ(PlacementRules::Bounds(item.ObjectCellsSize()), item.ObjectCellBounds());
            Turn(item, 1);
        }
    }
    // A literal result anchors the comparison: if both sides turned the wrong way, they would
    // still agree with each other above.
    EXPECT_EQ(PlacementRules::Turned({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, 1),
              (CellList{{0, 0, 1}, {0, 0, 0}, {1, 0, 1}}));
}

TEST_F(PlacementRulesTest, EntryColumnsAreTheOnesTheGridCanChoose) {
    const CellList shapes[] = {{{0, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}};
    for (int width = 1; width <= 7; ++width) {
        for (const CellList& shape : shapes) {
            DiscreteGrid& grid = MakeGrid({width, 4, 2});
            const PlacementRules rules(grid.GridSize());
            const int shapeWidth = PlacementRules::Bounds(shape).x;
            const std::vector<int> columns = rules.EntryColumns(shapeWidth);
            DiscreteTransform& item = MakeItem(shape);
            std::vector<int> chosen;
            for (int x = 0; x < width; ++x) {
                const int column = Lift(grid, item, x);
                if (column >= 0) {
                    // The item is let go and sent back after each successful lift, so the next
                    // probe starts with an empty grid and an item on the ribbon.
                    chosen.push_back(column);
                    grid.OnDeSelect();
                    grid.ReturnFromGrid(item);
                }
            }
            // Several starting positions can lead to the same column, so duplicates are removed
            // before the comparison; unique needs them sorted side by side.
            std::sort(chosen.begin(), chosen.end());
            chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
            EXPECT_EQ(chosen, columns) << "grid width " << width << ", item width " << shapeWidth;
        }
    }
}

// For each cup, blocks already in it and an item turned on the ribbon: the anchors the live grid
// lets the held item reach from every entry column, with the cells it rests on at each, must be
// exactly the solver's placements.
TEST_F(PlacementRulesTest, ReachAndLandingAgreeWithTheGrid) {
    struct Case {
        const char* name;
        Vector3Int size;
        CellList blocks;
        CellList shape;
    };
    const Case cases[] = {
        {"empty cup, one cube", {4, 8, 4}, {}, {{0, 0, 0}}},
        {"a full column splits the front row",
         {4, 4, 3},
         {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}},
         {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
        {"a cube lands under an overhang", {5, 4, 3}, {{2, 1, 1}}, {{0, 0, 0}}},
        {"a bar lands above an overhang", {5, 4, 3}, {{2, 1, 1}}, {{0, 0, 0}, {0, 1, 0}}},
        {"a wall of full columns keeps the far side out of reach",
         {5, 4, 2},
         {{2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {2, 3, 0}, {2, 0, 1}, {2, 1, 1}, {2, 2, 1}, {2, 3, 1}},
         {{0, 0, 0}}},
        {"only a diagonal step leaves the entry corner",
         {3, 2, 3},
         {{1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {0, 1, 1}},
         {{0, 0, 0}}},
        {"a hook over a stack", {3, 6, 2}, {{1, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}},
        {"a T among uneven stacks",
         {4, 4, 4},
         {{0, 0, 1}, {2, 0, 2}, {2, 1, 2}, {3, 0, 0}},
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 1}}},
    };
    for (const Case& c : cases) {
        for (int turns = 0; turns < 4; ++turns) {
            SCOPED_TRACE(std::string(c.name) + ", turned " + std::to_string(turns));
            DiscreteGrid& grid = MakeGrid(c.size);
            for (const Vector3Int& block : c.blocks) {
                PutBlock(grid, block);
            }
            const CellOccupancy filled = Filled(grid);
            const PlacementRules rules(c.size);

            ReachMap solver;
            for (const Placement& placement : rules.Placements(c.shape, turns, filled)) {
                // An item is over height as soon as one of its cells reaches the upper half: in a
                // grid 8 high, from y = 4 up.
                EXPECT_EQ(placement.overHeight,
                          std::any_of(placement.cells.begin(), placement.cells.end(),
                                      [&](Vector3Int cell) { return cell.y >= c.size.y / 2; }));
                // The anchor's x and z are enough as a key, because the height follows from what
                // the item lands on and is compared through the cells.
                solver[{placement.anchor.x, placement.anchor.z}] = placement.cells;
            }

            DiscreteTransform& item = MakeItem(c.shape);
            Turn(item, turns);
            ReachMap live;
            // The width is read after turning, since a bar of three is one cell wide after a
            // quarter turn and can then have other entry columns.
            for (int column : rules.EntryColumns(item.ObjectCellBounds().x)) {
                if (Lift(grid, item, column) != column) {
                    continue;
                }
                // Explore backtracks to the anchor it started from and adds to the same map for
                // each entry column, so the result is everything reachable from any of them.
                Explore(grid, item, live);
                grid.OnDeSelect();
                grid.ReturnFromGrid(item);
            }
            // Equality works both ways: a placement the grid cannot reach fails, and so does a
            // reachable anchor the solver missed or one with different resting cells.
            EXPECT_EQ(solver, live);
        }
    }
}

}  // namespace
}  // namespace tidora::test
