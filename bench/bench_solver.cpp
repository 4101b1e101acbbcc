// Time to decide one cup: a 6 x 8 x 4 cup (inside 6 x 4 x 4) with seven items, Ls, Ts and bars
// (24 cubes), turning allowed, every item needed. Decoration fills the inside but for a box at the
// left, `freeWidth` columns wide and `freeLayers` high, all four rows deep: 6 x 4 leaves the whole
// inside free, 4 x 2 leaves 32 cells, 3 x 2 exactly the 24 the items need. The count of solutions
// up to a cap is what the level generator asks for on top.
//
// Then each cup of the shipped levels, read as `tidora levels check` reads it, solved as the check
// solves it. They are read before the benchmarks are registered, so this file has its own main.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/levels/LevelCheck.h"
#include "game/cup/CupController.h"
#include "game/solver/CupSolver.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace tidora {
namespace {

CupPuzzle SevenItemCup(int freeWidth, int freeLayers) {
    CupPuzzle puzzle;
    puzzle.size = {6, 8, 4};
    puzzle.allowTurning = true;
    puzzle.items = {
        {"flat L", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}}},
        {"flat T", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 1}}},
        {"standing L", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"standing T", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}}},
        {"bar of four", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
        {"bar of three", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}},
        {"upright bar", {{0, 0, 0}, {0, 1, 0}}},
    };
    puzzle.passMark = static_cast<int>(puzzle.items.size());
    for (int y = 0; y < puzzle.InsideHeight(); ++y) {
        for (int z = 0; z < puzzle.size.z; ++z) {
            for (int x = 0; x < puzzle.size.x; ++x) {
                if (x >= freeWidth || y >= freeLayers) {
                    puzzle.staticCells.push_back({x, y, z});
                }
            }
        }
    }
    return puzzle;
}

// Solves `puzzle` once per iteration and reports the outcome.
SolveResult SolveEachIteration(benchmark::State& state, const CupPuzzle& puzzle) {
    SolveResult result;
    for (auto _ : state) {
        CupSolver solver(puzzle);
        result = solver.Solve();
        benchmark::DoNotOptimize(result);
    }
    state.counters["solved"] = result.status == SolveStatus::Solved ? 1 : 0;
    state.counters["states"] = static_cast<double>(result.statesVisited);
    return result;
}

void SolveCup(benchmark::State& state) {
    SolveEachIteration(state,
                       SevenItemCup(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
}
BENCHMARK(SolveCup)
    ->ArgNames({"freeWidth", "freeLayers"})
    ->Args({6, 4})
    ->Args({4, 2})
    ->Args({3, 2})
    ->Unit(benchmark::kMicrosecond);

void CountCupSolutions(benchmark::State& state) {
    const CupPuzzle puzzle = SevenItemCup(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SolutionCount count;
    for (auto _ : state) {
        CupSolver solver(puzzle);
        count = solver.CountSolutions(64);
        benchmark::DoNotOptimize(count);
    }
    state.counters["solutions"] = count.count;
}
BENCHMARK(CountCupSolutions)
    ->ArgNames({"freeWidth", "freeLayers"})
    ->Args({6, 4})
    ->Args({4, 2})
    ->Args({3, 2})
    ->Unit(benchmark::kMillisecond);

void SolveShippedCup(benchmark::State& state, const CupPuzzle& puzzle) {
    SolveEachIteration(state, puzzle);
    state.counters["items"] = static_cast<double>(puzzle.items.size());
    state.counters["passMark"] = puzzle.passMark;
}

// "Level01/Cup1" and its puzzle, for every cup of the game's list.
std::vector<std::pair<std::string, CupPuzzle>> ShippedCups() {
    std::vector<std::pair<std::string, CupPuzzle>> cups;
    Log::SetConsoleEnabled(false);
    std::ostringstream out;
    {
        LevelChecker checker({}, out);
        std::string level;
        checker.onLevel = [&level](const LevelParts& parts) { level = parts.root->Name(); };
        checker.onCup = [&](CupController& cup, const CupProof& proof) {
            cups.emplace_back(level + "/" + cup.Name(), proof.puzzle);
        };
        checker.Run();
    }
    Log::SetConsoleEnabled(true);
    return cups;
}

}  // namespace
}  // namespace tidora

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    for (const auto& [name, puzzle] : tidora::ShippedCups()) {
        benchmark::RegisterBenchmark(("SolveShippedCup/" + name).c_str(), tidora::SolveShippedCup, puzzle)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
