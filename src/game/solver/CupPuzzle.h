#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace tidora {

class DiscreteGrid;
class DiscreteTransform;

// One movable item of a cup: its cube offsets in the orientation it lies on the ribbon with.
struct CupItem {
    std::string name;
    std::vector<Vector3Int> offsets;

    bool operator==(const CupItem&) const = default;
};

// A cup reduced to what decides whether it can be filled: the grid's size, the cells fixed
// decorations take, the movable items, whether the level lets the player turn items on the
// ribbon, and the pass mark as a number of items. Built by hand or read from a live cup.
struct CupPuzzle {
    Vector3Int size{1, 1, 1};
    std::vector<Vector3Int> staticCells;
    std::vector<CupItem> items;
    bool allowTurning = false;
    int passMark = 0;

    // The layers below the rim (the lower half of the grid).
    int InsideHeight() const { return size.y / 2; }
    // Cells below the rim that no static cell takes: the room the items have.
    int FreeInsideCells() const;
    // Cells the movable items take together.
    int ItemCells() const;

    // The size and static cells of `grid` and the shapes of the movable `items` as they are now
    // (static ones among them are skipped: their cells are the grid's static cells). Turning
    // and the pass mark are the level's and the cup's; the caller sets them.
    static CupPuzzle FromGrid(const DiscreteGrid& grid, const std::vector<const DiscreteTransform*>& items);
};

}  // namespace tidora
