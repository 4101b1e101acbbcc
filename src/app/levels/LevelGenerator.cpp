#include "app/levels/LevelGenerator.h"

#include <algorithm>
#include <chrono>

#include "app/levels/LevelListEntries.h"
#include "app/levels/LevelWriter.h"
#include "platform/random/Random.h"

namespace tidora {

namespace {

// Draws of one cup before its fill is lowered by a cell, and before a cup asked to need turning
// may do without.
constexpr int DRAWS_PER_CELL = 25;
constexpr int TURNING_DRAWS = 75;
constexpr int MAX_DRAWS = 2000;
// A draw the solver cannot decide within this many states is dropped for the next: a plan found
// within them is the plan a longer search finds, since the search runs in the same order.
constexpr size_t DRAW_STATES = 100000;
// Proving that a cup cannot be filled without turning takes the whole search; a draw that needs
// more states than this for it is dropped.
constexpr size_t TURNING_PROOF_STATES = 20000;

uint32_t LevelSeed(uint32_t seed, int number, int difficulty) {
    uint32_t mixed = seed ^ 0x9e3779b9u;
    mixed = (mixed ^ static_cast<uint32_t>(number)) * 0x85ebca6bu;
    mixed = (mixed ^ (mixed >> 13) ^ static_cast<uint32_t>(difficulty) * 0xc2b2ae35u) * 0x27d4eb2fu;
    return mixed ^ (mixed >> 16);
}

CupDesign ProvedCup(Random& random, GlassKind glass, const DifficultyTargets& targets, bool turning,
                    bool needsTurning, SolverLimits limits, int& draws) {
    limits.maxStates = std::min(limits.maxStates, DRAW_STATES);
    for (int draw = 0; draw < MAX_DRAWS; ++draw) {
        ++draws;
        CupDesign cup = LevelDesigner::DrawCup(random, glass, targets, draw / DRAWS_PER_CELL);
        if (cup.PassMarkItems() < 1) {
            // A cup that passes empty is no puzzle.
            continue;
        }
        const SolveResult result = CupSolver(cup.Puzzle(turning), limits).Solve();
        if (result.status != SolveStatus::Solved || !result.problems.empty()) {
            continue;
        }
        if (turning && needsTurning && draw < TURNING_DRAWS) {
            const SolverLimits proof{std::min(limits.maxStates, TURNING_PROOF_STATES)};
            if (CupSolver(cup.Puzzle(false), proof).Solve().status != SolveStatus::Unsolvable) {
                continue;
            }
        }
        return cup;
    }
    // Not reached with the shipped parts (a single cube always goes in); a cup that can be filled
    // all the same.
    CupDesign cup;
    cup.glass = glass;
    cup.passPercent = 100;
    cup.items.push_back({ShapeKind::Cube, Grocery::Yogurt});
    return cup;
}

}  // namespace

GeneratedLevel LevelGenerator::Generate(uint32_t seed, int number, int difficulty, bool turning,
                                        int solutionsCap, SolverLimits limits) {
    const auto start = std::chrono::steady_clock::now();
    GeneratedLevel level;
    level.difficulty = difficulty;
    level.design.number = number;
    level.design.turning = turning;
    Random random(LevelSeed(seed, number, difficulty));
    const DifficultyTargets targets = LevelDesigner::TargetsFor(difficulty);
    const std::vector<GlassKind> glasses = LevelDesigner::DrawGlasses(random, targets);
    // The cups asked to need turning: the smallest glasses first (in a roomy one nearly every
    // fill also goes in unturned), from the right.
    const int turningCups =
        turning ? (targets.turningShare * static_cast<int>(glasses.size()) + 500) / 1000 : 0;
    std::vector<size_t> order;
    for (size_t c = glasses.size(); c-- > 0;) {
        order.push_back(c);
    }
    std::stable_sort(order.begin(), order.end(), [&glasses](size_t a, size_t b) {
        const Vector3Int sizeA = PartOf(glasses[a]).gridSize;
        const Vector3Int sizeB = PartOf(glasses[b]).gridSize;
        return sizeA.x * sizeA.y * sizeA.z < sizeB.x * sizeB.y * sizeB.z;
    });
    std::vector<bool> needsTurning(glasses.size(), false);
    for (int i = 0; i < turningCups; ++i) {
        needsTurning[order[static_cast<size_t>(i)]] = true;
    }
    int draws = 0;
    for (size_t c = 0; c < glasses.size(); ++c) {
        level.design.cups.push_back(
            ProvedCup(random, glasses[c], targets, turning, needsTurning[c], limits, draws));
    }
    level.figures = LevelDifficulty::Measure(level.design, solutionsCap, limits);
    level.figures.draws = draws;
    level.key = LevelListEntries::KeyFor(seed, number);
    level.text = LevelWriter::Text(level.design);
    level.figures.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return level;
}

std::vector<GeneratedLevel> LevelGenerator::Generate(const GenerateRequest& request,
                                                     const std::function<void(const GeneratedLevel&)>& made) {
    std::vector<GeneratedLevel> levels;
    for (int i = 0; i < request.count; ++i) {
        const int number = request.firstIndex + i;
        levels.push_back(Generate(request.seed, number, request.difficulty + i,
                                  number >= request.turningFromLevel, request.solutionsCap, request.limits));
        if (made) {
            made(levels.back());
        }
    }
    return levels;
}

}  // namespace tidora
