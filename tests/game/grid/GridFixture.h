#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "support/TestEngine.h"

namespace tidora::test {

// A grid in an engine with a portrait screen, and the moves a player makes on it: an item lifted
// from the ribbon over a column, dragged cell by cell with the finger and released.
class GridTest : public EngineTest {
protected:
    static constexpr Vector2 FINGER_ABOVE_RETURN_ZONE{540, 1000};
    static constexpr Vector2 SWIPE{20, 0};
    static constexpr Vector2 STILL{0, 0};

    GridTest() { engine.GetScreen().SetSize(1080, 1920); }

    DiscreteGrid& MakeGrid(Vector3Int size, Vector3 position = {}, Vector3 cellScale = Vector3::One()) {
        SceneObject& object = scenes.CreateObject("Cup");
        object.GetTransform().SetPosition(position);
        DiscreteGrid& grid = object.AddComponent<DiscreteGrid>();
        grid.SetGridSize(size);
        grid.SetGridCellScale(cellScale);
        grid.Init(GridTuning{});
        return grid;
    }

    DiscreteTransform& MakeItem(std::vector<Vector3Int> offsets, std::string name = "Item") {
        SceneObject& object = scenes.CreateObject(std::move(name));
        DiscreteTransform& item = object.AddComponent<DiscreteTransform>();
        item.SetObjectCellsSize(std::move(offsets));
        return item;
    }

    // A ray straight down onto the world point (x, z).
    static Ray DownAt(Vector3 point) { return Ray({point.x, point.y + 10, point.z}, Vector3::Down()); }

    // The world centre of cell `index` of `grid` (its footprint corner for wider items).
    static Vector3 CellWorld(const DiscreteGrid& grid, Vector3Int index) {
        return grid.GetTransform().TransformPoint(Vector3::Scale(index.ToVector3(), grid.GridCellScale()));
    }

    // Holds the item over column `x` of the front row and lets the grid take it; the finger
    // then moves fast and is released, so the entry counts as a drag, not as a tap.
    bool Enter(DiscreteGrid& grid, DiscreteTransform& item, int x) {
        const Vector3 over = CellWorld(grid, {x, 0, 0}) + Vector3{0, 0, -1};
        item.GetTransform().SetPosition(over);
        if (!grid.IsCanStayOnGrid(item)) {
            return false;
        }
        grid.AddDiscreteTransform(item, DownAt(over));
        grid.OnUpdate(FINGER_ABOVE_RETURN_ZONE, SWIPE, DownAt(over));
        grid.OnDeSelect();
        return true;
    }

    // Drags the selected item one step towards where its first cube would be at `index`.
    void StepTowards(DiscreteGrid& grid, DiscreteTransform& item, Vector3Int index, Vector2 delta = SWIPE,
                     Vector2 screen = FINGER_ABOVE_RETURN_ZONE) {
        const Vector3Int cell = item.CurrentCellsPositionIndexes().front();
        const Vector3 shift = Vector3::Scale((index - cell).ToVector3(), grid.GridCellScale());
        grid.OnUpdate(screen, delta, DownAt(item.GetTransform().Position() + item.TouchOffset() + shift));
    }

    // Picks a placed item up, drags it until its first cube is at `index` (or it stops) and
    // releases it.
    void DragTo(DiscreteGrid& grid, DiscreteTransform& item, Vector3Int index) {
        ASSERT_TRUE(grid.IsSelectedDiscrete(item.Object(), DownAt(item.GetTransform().Position())));
        for (int step = 0; step < 16; ++step) {
            StepTowards(grid, item, index);
        }
        grid.OnDeSelect();
    }

    // A tap: down on the item and up again without moving.
    bool Tap(DiscreteGrid& grid, DiscreteTransform& item) {
        const bool selected = grid.IsSelectedDiscrete(item.Object(), DownAt(item.GetTransform().Position()));
        grid.OnDeSelect();
        return selected;
    }

    static std::vector<Vector3Int> Cells(const DiscreteTransform& item) {
        return item.CurrentCellsPositionIndexes();
    }

    static const DiscreteTransform* HolderOf(const DiscreteGrid& grid, Vector3Int index) {
        return grid.CellAt(index)->discreteTransform.Get();
    }
};

}  // namespace tidora::test
