// The authored fridge: instantiating the shipped template with its meshes, materials and door
// animator, as a level does whenever it starts; and duplicating the live fridge, as the finale does.
#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/SceneObjectCopier.h"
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

std::shared_ptr<const ObjectTemplate> LoadFridge(Application& application) {
    const CatalogEntry* entry = application.Assets().Catalog().FindByName("Fridge");
    return entry ? ObjectTemplate::Load(application.Assets().Catalog().PathOf(*entry)) : nullptr;
}

void BM_InstantiateFridgeTemplate(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application application;
    const std::shared_ptr<const ObjectTemplate> fridge = LoadFridge(application);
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

// A copy of a fridge that has run for a while: every component with its fields, references inside
// the copy remapped, the door animator in the original's state.
void BM_DuplicateLiveFridge(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application application;
    const std::shared_ptr<const ObjectTemplate> fridge = LoadFridge(application);
    SceneManager& scenes = application.Scenes();
    SceneObject& parent = scenes.CreateObject("Level");
    SceneObject* original = fridge ? fridge->Instantiate(application.Assets().Content(), scenes, &parent,
                                                         application.ProjectContainer())
                                   : nullptr;
    if (!original) {
        state.SkipWithError("the Fridge template is not in the catalogue");
        return;
    }
    application.Loop().RunFrames(10);
    const SceneObjectCopier copier(application.Assets().Content());
    for (auto _ : state) {
        SceneObject& copy = copier.Copy(*original, &parent, &application.ProjectContainer());
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        copy.DestroyImmediate();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(CountObjects(*original));
}
BENCHMARK(BM_DuplicateLiveFridge)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tidora
