#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/RepeatQueueLevelsConfig.h"
#include "gamecore/levels/RepeatRandomHalfLevelsConfig.h"
#include "gamecore/levels/RepeatRandomLevelsConfig.h"
#include "gamecore/levels/RepeatRandomUniqueLevelsConfig.h"
#include "platform/log/Log.h"
#include "platform/storage/PreferencesStore.h"

namespace {

using namespace tidora;

enum Policy { BUILT_IN, QUEUE, RANDOM, HALF_RANDOM, UNIQUE_RANDOM };

// A level list of 50 levels (40 repeatable) whose policy keeps its state in the game's store, in a
// fresh folder removed afterwards.
struct BenchLevels {
    explicit BenchLevels(int policy) : folder(MakeFolder()) {
        for (int i = 0; i < 50; ++i) {
            levels.Levels.push_back({"level_" + std::to_string(i), i >= 10, {"fridge_" + std::to_string(i)}});
        }
        switch (policy) {
            case QUEUE:
                levels.m_repeatLevelsConfig = std::make_shared<RepeatQueueLevelsConfig>();
                break;
            case RANDOM:
                levels.m_repeatLevelsConfig = std::make_shared<RepeatRandomLevelsConfig>();
                break;
            case HALF_RANDOM:
                levels.m_repeatLevelsConfig = std::make_shared<RepeatRandomHalfLevelsConfig>();
                break;
            case UNIQUE_RANDOM:
                levels.m_repeatLevelsConfig = std::make_shared<RepeatRandomUniqueLevelsConfig>();
                break;
            default:
                break;
        }
        if (levels.m_repeatLevelsConfig) {
            levels.m_repeatLevelsConfig->SetServices(std::make_shared<PreferencesStore>(folder),
                                                     std::make_shared<Random>());
        }
    }
    ~BenchLevels() {
        levels.m_repeatLevelsConfig.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    static std::filesystem::path MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidora-bench-XXXXXX").string();
        return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    std::filesystem::path folder;
    LevelsConfig levels;
};

const char* NameOf(int policy) {
    constexpr const char* NAMES[] = {"built-in", "queue", "random", "half-random", "unique-random"};
    return NAMES[policy];
}

// The level of index 10 000 asked for again and again, as the menu, the preload and the analytics
// parameters do while one level is played (the stateful policies answer from their stored pick).
void BM_GetLevelConfigIndex10000(benchmark::State& state) {
    BenchLevels bench(static_cast<int>(state.range(0)));
    state.SetLabel(NameOf(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.levels.GetLevelConfig(10000));
    }
}
BENCHMARK(BM_GetLevelConfigIndex10000)->DenseRange(BUILT_IN, UNIQUE_RANDOM)->Unit(benchmark::kMicrosecond);

// A new level index from 10 000 on at every call: each one is a new pick, which the stateful
// policies store before answering.
void BM_GetLevelConfigNewPickFrom10000(benchmark::State& state) {
    BenchLevels bench(static_cast<int>(state.range(0)));
    state.SetLabel(NameOf(static_cast<int>(state.range(0))));
    int index = 10000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.levels.GetLevelConfig(index++));
    }
}
BENCHMARK(BM_GetLevelConfigNewPickFrom10000)
    ->DenseRange(BUILT_IN, UNIQUE_RANDOM)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
