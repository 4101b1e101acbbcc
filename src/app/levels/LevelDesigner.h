#pragma once

#include <vector>

#include "app/levels/LevelDesign.h"
#include "platform/random/Random.h"

namespace tidora {

// What a difficulty asks of a level.
struct DifficultyTargets {
    int cups = 1;
    // Item cells of a cup's free inside cells, in thousandths (whole numbers keep every machine's
    // draws the same).
    int fill = 0;
    int passPercent = 80;
    // Shapes are taken from the first this many kinds of Cube, Bar, L, T, Tall.
    int shapeKinds = 1;
    int maxDecorations = 0;
    // The share of the level's cups that must need turning (where the level allows it), in
    // thousandths.
    int turningShare = 0;
};

// Draws level designs from a seeded generator. Difficulty is on the scale of the list's levels:
// 1 asks what the first hand-made level asks (one roomy cup of cubes), 10 what the tenth asks
// (three glasses, every shape, decorations, full pass marks), and the targets go on rising to
// HARDEST, where the fit is tightest and every cup needs turning; above it they stay there.
class LevelDesigner {
public:
    static constexpr int EASIEST = 1;
    static constexpr int HARDEST = 40;
    static constexpr int MAX_DIFFICULTY = 99;
    static constexpr int MAX_ITEMS_PER_CUP = 14;
    static constexpr int MAX_ITEM_CELLS_PER_CUP = 37;

    static DifficultyTargets TargetsFor(int difficulty);

    // The glasses of the level, left to right, within the shelf's width.
    static std::vector<GlassKind> DrawGlasses(Random& random, const DifficultyTargets& targets);
    // A cup of `glass` with decorations on its back row and items drawn until they take the
    // targets' fill of its free cells, less `fewerCells` (at least one cell).
    static CupDesign DrawCup(Random& random, GlassKind glass, const DifficultyTargets& targets,
                             int fewerCells = 0);
    // The item cells the targets ask of a cup of `glass` with `decorations` decorations.
    static int TargetCells(GlassKind glass, int decorations, const DifficultyTargets& targets);
};

}  // namespace tidora
