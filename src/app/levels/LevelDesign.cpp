/*
 * Turns designs held as plain data into the solver's puzzle and the row's width. Puzzle does the
 * main work, and the cell counts are asked of the puzzle it builds, so they cannot drift from what
 * is solved.
 */
#include "app/levels/LevelDesign.h"

#include <cstdio>
#include <map>

#include "game/cup/CupController.h"

namespace tidora {

int CupDesign::PassMarkItems() const {
    return CupController::PassMark(static_cast<float>(passPercent), static_cast<int>(items.size()));
}

int CupDesign::ItemCells() const {
    return Puzzle(false).ItemCells();
}

std::vector<std::string> CupDesign::ItemNames() const {
    std::vector<std::string> names;
    std::map<std::string, int> seen;
    for (const ItemDesign& item : items) {
        const std::string look =
            std::string(PartOf(item.grocery).name) + std::string(PartOf(item.shape).name);
        // A look seen for the first time starts at 0 in the map and is raised before use, so
        // numbering begins at 1.
        names.push_back(look + std::to_string(++seen[look]));
    }
    return names;
}

int CupDesign::FreeInsideCells() const {
    return Puzzle(false).FreeInsideCells();
}

CupPuzzle CupDesign::Puzzle(bool allowTurning) const {
    CupPuzzle puzzle;
    puzzle.size = PartOf(glass).gridSize;
    for (const FloorCell& cell : decorations) {
        for (const Vector3Int& offset : Decoration().offsets) {
            // The offset's height is kept, as decorations stand on the floor: one on cell x 2, z 1
            // with offset (0, 1, 0) blocks (2, 1, 1).
            puzzle.staticCells.push_back({cell.x + offset.x, offset.y, cell.z + offset.z});
        }
    }
    const std::vector<std::string> names = ItemNames();
    // Names and items are paired by index, so ItemNames must keep the items' order.
    for (size_t i = 0; i < items.size(); ++i) {
        puzzle.items.push_back({names[i], PartOf(items[i].shape).offsets});
    }
    puzzle.allowTurning = allowTurning;
    puzzle.passMark = PassMarkItems();
    return puzzle;
}

std::string LevelDesign::Name() const {
    char name[32];
    std::snprintf(name, sizeof name, "Level%02d", number);
    return name;
}

int LevelDesign::RowWidth() const {
    std::vector<GlassKind> glasses;
    for (const CupDesign& cup : cups) {
        glasses.push_back(cup.glass);
    }
    return RowWidthOf(glasses);
}

int RowWidthOf(const std::vector<GlassKind>& glasses) {
    int width = 0;
    for (size_t i = 0; i < glasses.size(); ++i) {
        // Half widths 3 and 2 give 6 + CUP_GAP + 4; no gap precedes the first glass.
        width += 2 * PartOf(glasses[i]).halfWidth + (i > 0 ? CUP_GAP : 0);
    }
    return width;
}

}  // namespace tidora
