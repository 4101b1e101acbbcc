// The authored fridge: instantiating the shipped template with its meshes, materials and door
// animator, as a level does whenever it starts.
#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace tidora {
namespace {

size_t CountObjects(const SceneObject& object) {
    size_t count = 1;
    for (const SceneObject* child : object.Children()) {
        count += CountObjects(*child);
    }
    return count;
}

void BM_InstantiateFridgeTemplate(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application application;
    const CatalogEntry* entry = application.Assets().Catalog().FindByName("Fridge");
    const std::shared_ptr<const ObjectTemplate> fridge =
        entry ? ObjectTemplate::Load(application.Assets().Catalog().PathOf(*entry)) : nullptr;
    if (!fridge) {
        state.SkipWithError("the Fridge template is not in the catalogue");
        return;
    }
    SceneManager& scenes = application.Scenes();
    SceneObject& parent = scenes.CreateObject("Level");
    // One instance kept alive, so that the shared meshes, materials and controller stay read.
    fridge->Instantiate(application.Assets().Content(), scenes, &parent, application.ProjectContainer());
    size_t objects = 0;
    for (auto _ : state) {
        SceneObject* instance = fridge->Instantiate(application.Assets().Content(), scenes, &parent,
                                                    application.ProjectContainer());
        benchmark::DoNotOptimize(instance);
        objects = instance ? CountObjects(*instance) : 0;
        state.PauseTiming();
        if (instance) {
            instance->Destroy();
        }
        application.Loop().RunFrame();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_InstantiateFridgeTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tidora
