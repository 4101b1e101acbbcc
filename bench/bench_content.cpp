/*
 * Times three content operations: building a 500-object hierarchy from a JSON template, copying a
 * live hierarchy of that shape, and loading and releasing 1000 text assets. The two hierarchy
 * benchmarks share a generated template and two small component types, whose registered names must
 * match the strings in the JSON. They parse the template before timing and destroy each result
 * with the timer paused, so the scene does not grow from one iteration to the next. The asset
 * benchmark writes its own files and catalogue entries, and removes the folder at the end.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ComponentTypes.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/SceneObjectCopier.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/FrameLoop.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {
namespace {

class BenchCounter : public Component {
public:
    int m_count = 0;
    Vector3 m_offset;
};

// Points at the item's row in two ways, as an object and as a component on that object, so both
// kinds of reference have to be resolved.
class BenchLink : public Component {
public:
    ObjectRef<SceneObject> m_target;
    ObjectRef<BenchCounter> m_counter;
};

// The registry is filled first, because components.Add takes it as an argument. Each benchmark
// holds its own instance as a local, so nothing registered here carries over to another one.
struct BenchTypes {
    TypeRegistry registry;
    ComponentTypes components;
    BenchTypes() {
        registry.Register<BenchCounter>("Bench.Counter", "Bench")
            .Field("m_count", &BenchCounter::m_count)
            .Field("m_offset", &BenchCounter::m_offset);
        // No fields are registered for the link: its two members are references, and they are
        // declared on the component entry below instead.
        registry.Register<BenchLink>("Bench.Link", "Bench");
        components.Add<BenchCounter>(registry);
        components.Add<BenchLink>(registry)
            .Reference("m_target", &BenchLink::m_target)
            .Reference("m_counter", &BenchLink::m_counter);
    }
};

// A root with 19 rows of 25 items plus their row objects: 1 + 19 × (1 + 25) = 495 objects, and 5 more
// under the root, 500 in all. Every item has a counter and a link to its row's counter.
std::string FiveHundredObjectTemplate() {
    // The root's name is also the first part of each reference path below, so renaming it means
    // changing the "Fridge/" strings too.
    Json root = {{"name", "Fridge"}, {"children", Json::array()}};
    for (int row = 0; row < 19; ++row) {
        const std::string rowName = fmt::format("Row{}", row);
        Json rowNode = {{"name", rowName},
                        {"components", {{{"type", "Bench.Counter"}, {"fields", {{"m_count", row}}}}}},
                        {"children", Json::array()}};
        for (int item = 0; item < 25; ++item) {
            // Item 3 of row 2 sits at (3, 2, 0), counts 3, and both its references lead to
            // "Fridge/Row2"; the second also names the component to pick there.
            rowNode["children"].push_back(
                {{"name", fmt::format("Item{}", item)},
                 {"position", {{"x", item}, {"y", row}, {"z", 0}}},
                 {"components",
                  {{{"type", "Bench.Counter"},
                    {"fields", {{"m_count", item}, {"m_offset", {{"x", 1}, {"y", 2}, {"z", 3}}}}}},
                   {{"type", "Bench.Link"},
                    {"fields",
                     {{"m_target", {{"$ref", "Fridge/" + rowName}}},
                      {"m_counter", {{"$ref", "Fridge/" + rowName}, {"component", "Bench.Counter"}}}}}}}}});
        }
        // The row is added only after its items, because push_back stores a copy and later changes
        // to rowNode would not reach the root.
        root["children"].push_back(rowNode);
    }
    for (int extra = 0; extra < 5; ++extra) {
        root["children"].push_back({{"name", fmt::format("Extra{}", extra)}});
    }
    return Json{{"root", root}}.dump();
}

void BM_Instantiate500ObjectTemplate(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    SceneManager& scenes = engine.Scenes();
    BenchTypes types;
    DependencyContainer container;
    container.Build();
    // Parsed once, so the timed loop measures instantiation without reading the JSON text.
    const std::shared_ptr<ObjectTemplate> fridge =
        ObjectTemplate::Parse(FiveHundredObjectTemplate(), "bench.json");
    SceneObject& parent = scenes.CreateObject("Parent");
    for (auto _ : state) {
        SceneObject* instance =
            fridge->Instantiate(ContentTypes{types.registry, types.components}, scenes, &parent, container);
        benchmark::DoNotOptimize(instance);
        state.PauseTiming();
        instance->DestroyImmediate();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 500);
    // The console switch is static and outlives this function, so it is turned back on for
    // whatever runs next.
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_Instantiate500ObjectTemplate)->Unit(benchmark::kMicrosecond);

// Duplicating a live instance of that template: 500 objects, 975 components with their fields, and
// 950 references remapped into the copy.
void BM_Duplicate500ObjectSubtree(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    SceneManager& scenes = engine.Scenes();
    BenchTypes types;
    DependencyContainer container;
    container.Build();
    const std::shared_ptr<ObjectTemplate> fridge =
        ObjectTemplate::Parse(FiveHundredObjectTemplate(), "bench.json");
    SceneObject& parent = scenes.CreateObject("Parent");
    const ContentTypes content{types.registry, types.components};
    // The original stays alive for the whole run, and each copy becomes its sibling under the same
    // parent.
    SceneObject* original = fridge->Instantiate(content, scenes, &parent, container);
    const SceneObjectCopier copier(content);
    for (auto _ : state) {
        SceneObject& copy = copier.Copy(*original, &parent, &container);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        copy.DestroyImmediate();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 500);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_Duplicate500ObjectSubtree)->Unit(benchmark::kMicrosecond);

// 1 000 text assets, each loaded by key, delivered on the next frame, then released.
void BM_Catalog1000Loads(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "tidora_bench_content";
    std::filesystem::create_directories(root / "text");
    Json entries = Json::array();
    std::vector<AssetKey> keys;
    for (int i = 0; i < 1000; ++i) {
        const std::string location = fmt::format("text/{}.txt", i);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything can load it.
        std::ofstream(root / location) << "text number " << i;
        // Keys are 32 lower-case hexadecimal digits, padded with zeros: i = 9 gives 31 zeros
        // followed by "a". The same string goes into keys and into the catalogue entry, which is
        // how LoadByKey finds it.
        const std::string key = fmt::format("{:032x}", i + 1);
        keys.emplace_back(key);
        entries.push_back(
            {{"key", key}, {"name", fmt::format("Text{}", i)}, {"location", location}, {"kind", "Text"}});
    }
    FrameLoop loop;
    BenchTypes types;
    AssetSystem assets(AssetCatalog(Json{{"assets", entries}}, root, "bench-catalog.json"),
                       ContentTypes{types.registry, types.components}, loop);
    std::vector<std::shared_ptr<AssetLoad>> loads;
    // Room for all the loads is reserved up front, and clear keeps that capacity, so the vector
    // does not allocate inside the timed loop.
    loads.reserve(keys.size());
    for (auto _ : state) {
        for (const AssetKey& key : keys) {
            loads.push_back(assets.LoadByKey(key));
        }
        // A single frame serves all 1000 requests, so the time of an iteration covers the
        // requests, that frame and the releases.
        loop.RunFrame();
        for (const auto& load : loads) {
            assets.Release(load);
        }
        loads.clear();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    std::filesystem::remove_all(root);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_Catalog1000Loads)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tidora
