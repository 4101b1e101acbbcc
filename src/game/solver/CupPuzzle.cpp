#include "game/solver/CupPuzzle.h"

#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"

namespace tidora {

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
