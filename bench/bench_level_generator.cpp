// Time to make one level: draw its cups, prove each with the solver (redrawing those that fail or,
// where asked, that need no turning), count solutions up to the cap and write the file's text.
// The difficulty is on the list's scale: 5 is an early two-cup level, 12 and 20 three tight glasses,
// 30 the tightest shipped. Each iteration makes the level of another seed; the counters show the
// average draws per level and the fill reached.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/levels/LevelGenerator.h"

namespace tidora {
namespace {

void GenerateLevel(benchmark::State& state) {
    const int difficulty = static_cast<int>(state.range(0));
    uint32_t seed = 1;
    double draws = 0;
    double fill = 0;
    int levels = 0;
    for (auto _ : state) {
        const GeneratedLevel level = LevelGenerator::Generate(seed++, 12, difficulty, true);
        benchmark::DoNotOptimize(level.text.data());
        draws += level.figures.draws;
        fill += level.figures.Fill();
        ++levels;
    }
    state.counters["draws"] = draws / levels;
    state.counters["fill"] = fill / levels;
}
BENCHMARK(GenerateLevel)
    ->ArgName("difficulty")
    ->Arg(5)
    ->Arg(12)
    ->Arg(20)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tidora
