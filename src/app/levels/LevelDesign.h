#pragma once

#include <string>
#include <vector>

#include "app/levels/LevelParts.h"
#include "game/solver/CupPuzzle.h"
#include "game/solver/PlacementRules.h"

namespace tidora {

struct ItemDesign {
    ShapeKind shape = ShapeKind::Cube;
    Grocery grocery = Grocery::Yogurt;

    bool operator==(const ItemDesign&) const = default;
};

// One cup of a level: its glass, the floor cells its decorations stand on, its items in ribbon
// order and its pass mark as a percentage of them (as the cup's `m_percentageToContinue`).
struct CupDesign {
    GlassKind glass = GlassKind::Cup;
    std::vector<FloorCell> decorations;
    std::vector<ItemDesign> items;
    int passPercent = 80;

    bool operator==(const CupDesign&) const = default;

    // The pass mark in items, as the cup works it out when it is played.
    int PassMarkItems() const;
    int ItemCells() const;
    // The items' object names, their look numbered within the cup: "BerriesL1", "BerriesL2".
    std::vector<std::string> ItemNames() const;
    // The cells below the rim that no decoration takes.
    int FreeInsideCells() const;
    // The cup as the solver sees it, with or without turning on the ribbon.
    CupPuzzle Puzzle(bool allowTurning) const;
};

// A level: its number in the list (it names the file and the root, "Level07"), whether the game
// lets the player turn items on it, and its cups from left to right.
struct LevelDesign {
    int number = 1;
    bool turning = false;
    std::vector<CupDesign> cups;

    bool operator==(const LevelDesign&) const = default;

    std::string Name() const;
    // The row's width on the shelf, the glasses' walls and the gaps between them included.
    int RowWidth() const;
};

// The row width of glasses standing side by side.
int RowWidthOf(const std::vector<GlassKind>& glasses);

}  // namespace tidora
