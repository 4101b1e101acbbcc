#include "app/levels/LevelDesigner.h"

#include <algorithm>
#include <utility>

namespace tidora {

namespace {

struct Anchor {
    int difficulty;
    int value;
};

// Straight lines between the anchors (rounded to whole thousandths); flat before the first and
// after the last.
int Between(const std::vector<Anchor>& anchors, int difficulty) {
    if (difficulty <= anchors.front().difficulty) {
        return anchors.front().value;
    }
    for (size_t i = 1; i < anchors.size(); ++i) {
        if (difficulty <= anchors[i].difficulty) {
            const Anchor& a = anchors[i - 1];
            const Anchor& b = anchors[i];
            const int span = b.difficulty - a.difficulty;
            return a.value + ((b.value - a.value) * (difficulty - a.difficulty) * 2 + span) / (2 * span);
        }
    }
    return anchors.back().value;
}

// Where the hand-made levels stand (1 and 10), rising further to the hardest.
const std::vector<Anchor> FILL = {{1, 80},   {3, 200},  {6, 300},  {8, 600},
                                  {10, 690}, {20, 820}, {30, 920}, {40, 970}};
const std::vector<Anchor> TURNING_SHARE = {{2, 0}, {10, 300}, {30, 1000}};

// `thousandths` of `whole`, to the nearest whole number.
int Share(int thousandths, int whole) {
    return (thousandths * whole + 500) / 1000;
}

const GlassKind ALL_GLASSES[GLASS_KINDS] = {GlassKind::Cup, GlassKind::Small, GlassKind::Wide};

int InsideCells(GlassKind glass) {
    const Vector3Int size = PartOf(glass).gridSize;
    return size.x * size.z * (size.y / 2);
}

// Single cubes fill any gap, so they are drawn less often once other shapes are about.
int ShapeWeight(ShapeKind kind) {
    return kind == ShapeKind::Cube ? 1 : 2;
}

}  // namespace

DifficultyTargets LevelDesigner::TargetsFor(int difficulty) {
    const int d = std::clamp(difficulty, EASIEST, HARDEST);
    DifficultyTargets targets;
    targets.cups = d <= 2 ? 1 : d <= 6 ? 2 : 3;
    targets.fill = Between(FILL, d);
    targets.passPercent = d <= 9 ? 80 : 100;
    targets.shapeKinds = std::min(SHAPE_KINDS, d <= 4 ? d : d <= 5 ? 4 : SHAPE_KINDS);
    targets.maxDecorations = d < 5 ? 0 : d < 10 ? 1 : 2;
    targets.turningShare = Between(TURNING_SHARE, d);
    return targets;
}

int LevelDesigner::TargetCells(GlassKind glass, int decorations, const DifficultyTargets& targets) {
    const int free = InsideCells(glass) - decorations * static_cast<int>(Decoration().offsets.size());
    const int cells = Share(targets.fill, free);
    return std::clamp(cells, 1, MAX_ITEM_CELLS_PER_CUP);
}

std::vector<GlassKind> LevelDesigner::DrawGlasses(Random& random, const DifficultyTargets& targets) {
    // A glass whose share of the fill would need more items than a cup takes is left out; the
    // smallest glass always stays in.
    std::vector<GlassKind> eligible;
    for (GlassKind glass : ALL_GLASSES) {
        if (targets.cups == 1 && targets.fill < 300) {
            // A first level is one roomy glass, as the hand-made ones start.
            if (glass != GlassKind::Cup) {
                continue;
            }
        }
        if (glass == GlassKind::Small || Share(targets.fill, InsideCells(glass)) <= MAX_ITEM_CELLS_PER_CUP) {
            eligible.push_back(glass);
        }
    }
    constexpr int ROW_ATTEMPTS = 50;
    for (int attempt = 0; attempt < ROW_ATTEMPTS; ++attempt) {
        std::vector<GlassKind> glasses;
        for (int c = 0; c < targets.cups; ++c) {
            glasses.push_back(
                eligible[static_cast<size_t>(random.Range(0, static_cast<int>(eligible.size())))]);
        }
        if (RowWidthOf(glasses) <= MAX_ROW_WIDTH) {
            return glasses;
        }
    }
    return std::vector<GlassKind>(static_cast<size_t>(targets.cups), GlassKind::Small);
}

CupDesign LevelDesigner::DrawCup(Random& random, GlassKind glass, const DifficultyTargets& targets,
                                 int fewerCells) {
    CupDesign cup;
    cup.glass = glass;
    cup.passPercent = targets.passPercent;
    const Vector3Int size = PartOf(glass).gridSize;

    // Decorations stand on the back row, where they hide nothing of the front.
    const int decorations = random.Range(0, std::min(targets.maxDecorations, size.x) + 1);
    std::vector<int> columns;
    for (int x = 0; x < size.x; ++x) {
        columns.push_back(x);
    }
    for (int d = 0; d < decorations; ++d) {
        const int pick = random.Range(d, size.x);
        std::swap(columns[static_cast<size_t>(d)], columns[static_cast<size_t>(pick)]);
        cup.decorations.push_back({columns[static_cast<size_t>(d)], size.z - 1});
    }
    std::sort(cup.decorations.begin(), cup.decorations.end(),
              [](const FloorCell& a, const FloorCell& b) { return a.x < b.x; });

    int remaining = std::max(1, TargetCells(glass, decorations, targets) - fewerCells);
    const int kinds = std::clamp(targets.shapeKinds, 1, SHAPE_KINDS);
    while (remaining > 0 && static_cast<int>(cup.items.size()) < MAX_ITEMS_PER_CUP) {
        std::vector<ShapeKind> fitting;
        int total = 0;
        for (int k = 0; k < kinds; ++k) {
            const auto kind = static_cast<ShapeKind>(k);
            if (static_cast<int>(PartOf(kind).offsets.size()) <= remaining) {
                fitting.push_back(kind);
                total += ShapeWeight(kind);
            }
        }
        int roll = random.Range(0, total);
        ShapeKind chosen = fitting.front();
        for (ShapeKind kind : fitting) {
            if (roll < ShapeWeight(kind)) {
                chosen = kind;
                break;
            }
            roll -= ShapeWeight(kind);
        }
        const auto grocery = static_cast<Grocery>(random.Range(0, GROCERIES));
        cup.items.push_back({chosen, grocery});
        remaining -= static_cast<int>(PartOf(chosen).offsets.size());
    }
    return cup;
}

}  // namespace tidora
