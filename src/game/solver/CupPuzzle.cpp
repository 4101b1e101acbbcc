/*
 * Turns a live grid and its items into plain data for the solver, and counts the room below the
 * rim and the cubes that are to go there.
 */
#include "game/solver/CupPuzzle.h"

#include <algorithm>

#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"

namespace tidora {

int CupPuzzle::FreeInsideCells() const {
    const int insideHeight = std::max(InsideHeight(), 0);
    int taken = 0;
    for (const Vector3Int& cell : staticCells) {
        // Static cells above the rim take no room: size (3, 4, 3) has 18 cells inside, less the
        // static ones in layers 0 and 1.
        taken += cell.y < insideHeight ? 1 : 0;
    }
    return std::max(size.x * size.z * insideHeight - taken, 0);
}

int CupPuzzle::ItemCells() const {
    int cells = 0;
    for (const CupItem& item : items) {
        cells += static_cast<int>(item.offsets.size());
    }
    return cells;
}

CupPuzzle CupPuzzle::FromGrid(const DiscreteGrid& grid, const std::vector<const DiscreteTransform*>& items) {
    CupPuzzle puzzle;
    puzzle.size = grid.GridSize();
    for (const DiscreteGrid::DiscreteCell& cell : grid.Cells()) {
        if (cell.IsStaticCell) {
            puzzle.staticCells.push_back(cell.XYZindex);
        }
    }
    for (const DiscreteTransform* item : items) {
        if (item == nullptr || item->IsStaticItem()) {
            continue;
        }
        puzzle.items.push_back({item->Name(), item->ObjectCellsSize()});
    }
    return puzzle;
}

}  // namespace tidora
