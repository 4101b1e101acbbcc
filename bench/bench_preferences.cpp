#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <stdlib.h>

#include "platform/log/Log.h"
#include "platform/storage/PreferencesStore.h"

namespace {

// A store in a fresh folder under the system's temporary folder, removed afterwards.
struct BenchStore {
    BenchStore() : folder(MakeFolder()), store(folder) {}
    ~BenchStore() {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    static std::filesystem::path MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidora-bench-XXXXXX").string();
        return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    std::filesystem::path folder;
    tidora::PreferencesStore store;
};

// One saved document the size of a small data model, written and read back.
void BM_PreferencesSetGetString4K(benchmark::State& state) {
    BenchStore bench;
    const std::string document(4096, 'd');
    for (auto _ : state) {
        bench.store.SetString("Modules.Core.Modules.Scripts.Model.User.User", document);
        benchmark::DoNotOptimize(bench.store.GetString("Modules.Core.Modules.Scripts.Model.User.User"));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document.size()));
}
BENCHMARK(BM_PreferencesSetGetString4K)->Unit(benchmark::kMicrosecond);

// A burst of single-key saves; each one is synced before it returns.
void BM_PreferencesThousandIntWrites(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            bench.store.SetInt("counter." + std::to_string(i % 16), i);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PreferencesThousandIntWrites)->Unit(benchmark::kMillisecond);

void BM_PreferencesGetInt(benchmark::State& state) {
    BenchStore bench;
    bench.store.SetInt("AudioManager_IsSoundActive", 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store.GetInt("AudioManager_IsSoundActive", 1));
    }
}
BENCHMARK(BM_PreferencesGetInt);

}  // namespace
