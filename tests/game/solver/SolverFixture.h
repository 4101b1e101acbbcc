#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/grid/GridFixture.h"
#include "game/solver/CellOccupancy.h"
#include "game/solver/CupSolver.h"
#include "game/solver/PlacementRules.h"

namespace tidora::test {

using CellList = std::vector<Vector3Int>;
// Where a live item's offset origin stands (x, z), and the cells it rests on there.
using ReachMap = std::map<std::pair<int, int>, CellList>;

// A real grid scene next to the solver: blocks and decorations put into it, items turned as the
// ribbon turns them, lifted in at a column and dragged frame by frame with the finger held down.
class SolverGridTest : public GridTest {
protected:
    // A one-cube item standing exactly on `cell`, as if it had been put there earlier.
    void PutBlock(DiscreteGrid& grid, Vector3Int cell) {
        DiscreteTransform& block = MakeItem({{0, 0, 0}}, "Block");
        block.Init(grid, Vector3::One(), grid.DragPlane());
        block.MoveToMinPoint({cell}, {}, false);
    }

    // A fixed decoration whose cube nodes stand on `cells`, registered with the grid.
    DiscreteTransform& PutDecoration(DiscreteGrid& grid, const CellList& cells) {
        DiscreteTransform& item = MakeItem({{0, 0, 0}}, "Decoration");
        item.SetIsStaticItem(true);
        SceneObject& group = scenes.CreateObject("Cubes", &item.Object());
        for (const Vector3Int& cell : cells) {
            scenes.CreateObject("Cube", &group).GetTransform().SetPosition(CellWorld(grid, cell));
        }
        item.SetGroups(nullptr, nullptr, &group);
        grid.SetPositsStaticItems(item);
        return item;
    }

    static void Turn(DiscreteTransform& item, int quarterTurns) {
        for (int turn = 0; turn < quarterTurns; ++turn) {
            item.CalculateIndexesFromRotation({0, 90, 0});
        }
    }

    // Every cell that holds something, as the solver sees a cup.
    static CellOccupancy Filled(const DiscreteGrid& grid) {
        CellOccupancy filled(grid.GridSize());
        for (const DiscreteGrid::DiscreteCell& cell : grid.Cells()) {
            if (cell.discreteTransform) {
                filled.Fill(cell.XYZindex);
            }
        }
        return filled;
    }

    static std::pair<int, int> AnchorOf(const DiscreteTransform& item) {
        const Vector3Int first = item.CurrentCellsPositionIndexes().front();
        const Vector3Int offset = item.ObjectCellsSize().front();
        return {first.x - offset.x, first.z - offset.z};
    }

    // Holds the item over front-row column `x` and lifts it in, the finger kept down; the column
    // the grid chose, or -1 when it kept the item on the ribbon.
    int Lift(DiscreteGrid& grid, DiscreteTransform& item, int x) {
        const Vector3 over = CellWorld(grid, {x, 0, 0}) + Vector3{0, 0, -1};
        item.GetTransform().SetPosition(over);
        if (!grid.IsCanStayOnGrid(item)) {
            return -1;
        }
        const int column = grid.LastCalculatedIndexes().front().x - item.ObjectCellsSize().front().x;
        grid.AddDiscreteTransform(item, DownAt(over));
        return column;
    }

    // One frame of the held finger half a cell or more away along (dx, dz).
    void Nudge(DiscreteGrid& grid, const DiscreteTransform& item, int dx, int dz) {
        const Vector3 finger = item.GetTransform().Position() + item.TouchOffset() +
                               Vector3{static_cast<float>(dx), 0, static_cast<float>(dz)};
        grid.OnUpdate(FINGER_ABOVE_RETURN_ZONE, SWIPE, DownAt(finger));
    }

    // Every anchor the held item can be dragged to from where it is, found by trying all eight
    // finger directions at each one and coming back.
    void Explore(DiscreteGrid& grid, const DiscreteTransform& item, ReachMap& reached) {
        reached[AnchorOf(item)] = Cells(item);
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                const std::pair<int, int> from = AnchorOf(item);
                const CellList before = Cells(item);
                Nudge(grid, item, dx, dz);
                const std::pair<int, int> to = AnchorOf(item);
                if (to == from) {
                    continue;
                }
                if (!reached.contains(to)) {
                    Explore(grid, item, reached);
                }
                Nudge(grid, item, from.first - to.first, from.second - to.second);
                ASSERT_EQ(Cells(item), before) << "the way back was refused";
            }
        }
    }

    // Plays `plan` on a fresh grid built from `puzzle` through the grid's own calls; each step
    // must land on its cells, and at the end no item may stick out.
    void PlayPlan(const CupPuzzle& puzzle, const std::vector<PlanStep>& plan) {
        DiscreteGrid& grid = MakeGrid(puzzle.size);
        if (!puzzle.staticCells.empty()) {
            PutDecoration(grid, puzzle.staticCells);
        }
        for (size_t s = 0; s < plan.size(); ++s) {
            const PlanStep& step = plan[s];
            SCOPED_TRACE("step " + std::to_string(s));
            DiscreteTransform& item = MakeItem(puzzle.items[static_cast<size_t>(step.item)].offsets);
            Turn(item, step.rotation);
            ASSERT_EQ(Lift(grid, item, step.entryColumn), step.entryColumn);
            ASSERT_FALSE(step.path.empty());
            // A fast finger, so that the release is a drag and never a tap that counts towards
            // sending an item back.
            Nudge(grid, item, 0, 0);
            ASSERT_EQ(AnchorOf(item), std::make_pair(step.path.front().x, step.path.front().z));
            for (size_t p = 1; p < step.path.size(); ++p) {
                Nudge(grid, item, step.path[p].x - step.path[p - 1].x, step.path[p].z - step.path[p - 1].z);
                ASSERT_EQ(AnchorOf(item), std::make_pair(step.path[p].x, step.path[p].z)) << "frame " << p;
            }
            grid.OnDeSelect();
            EXPECT_EQ(Cells(item), step.cells);
        }
        grid.RecalculateIsOverHeight();
        for (const ObjectRef<DiscreteTransform>& item : grid.DiscreteTransforms()) {
            EXPECT_FALSE(item->IsOverHeight()) << Cells(*item).front();
        }
        EXPECT_EQ(grid.DiscreteTransforms().size(), plan.size());
    }
};

}  // namespace tidora::test
