// Resolving from the dependency container: many single bindings told apart by identifier.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"

namespace {

using namespace tidora;

// The payload is as small as possible, so that the lookup outweighs the construction of the
// service.
struct Service {
    int value = 1;
};

void BM_Resolve1000Bindings(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    DependencyContainer container;
    std::vector<std::string> ids;
    for (int i = 0; i < 1000; ++i) {
        // The same strings are kept for the lookups, so building identifiers is not part of the
        // timed loop.
        ids.push_back("service-" + std::to_string(i));
        container.Bind<Service>().WithId(ids.back()).AsSingle();
    }
    container.Build();
    for (auto _ : state) {
        int sum = 0;
        for (const auto& id : ids) {
            // Each value is 1, so a pass sums to 1000, and reading through the returned pointer
            // makes the sum depend on every resolve.
            sum += container.Resolve<Service>(id)->value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Resolve1000Bindings)->Unit(benchmark::kMicrosecond);

// The child has no bindings of its own, so each lookup has to be answered by the parent.
// Identifiers and count match BM_Resolve1000Bindings, which makes the difference between the two
// the price of the extra level.
void BM_Resolve1000BindingsThroughAChild(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    DependencyContainer parent;
    std::vector<std::string> ids;
    for (int i = 0; i < 1000; ++i) {
        ids.push_back("service-" + std::to_string(i));
        parent.Bind<Service>().WithId(ids.back()).AsSingle();
    }
    parent.Build();
    auto child = parent.CreateChild();
    child->Build();
    for (auto _ : state) {
        int sum = 0;
        for (const auto& id : ids) {
            sum += child->Resolve<Service>(id)->value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Resolve1000BindingsThroughAChild)->Unit(benchmark::kMicrosecond);

}  // namespace
