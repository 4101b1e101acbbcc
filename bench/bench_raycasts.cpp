// Cost of ray casts against many box colliders (a linear scan with an exact oriented-box test).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Ray.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace tidora {
namespace {

constexpr int COLLIDER_COUNT = 500;
constexpr int RAY_COUNT = 100;

// Boxes scattered and turned in a 40-unit cube, each `depth` levels below a root; rays from a
// point in front of the cube towards random points inside it, so some hit and some miss.
struct Field {
    Engine engine{[] {
        EngineSettings settings;
        settings.randomSeed = 42;
        return settings;
    }()};
    SceneManager& scenes = engine.Scenes();
    std::vector<Ray> rays;

    explicit Field(int depth) {
        Random& random = engine.GetRandom();
        for (int i = 0; i < COLLIDER_COUNT; ++i) {
            SceneObject* parent = nullptr;
            for (int level = 0; level < depth; ++level) {
                parent = &scenes.CreateObject("Group", parent);
                parent->GetTransform().SetLocalEulerAngles({0, random.Range(0.0f, 360.0f), 0});
            }
            SceneObject& object = scenes.CreateObject("Box", parent);
            object.GetTransform().SetPosition(
                {random.Range(-20.0f, 20.0f), random.Range(-20.0f, 20.0f), random.Range(10.0f, 50.0f)});
            object.GetTransform().SetEulerAngles(
                {random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)});
            object.GetTransform().SetLocalScale({random.Range(0.5f, 2.0f), 1, random.Range(0.5f, 2.0f)});
            object.AddComponent<BoxCollider>();
        }
        for (int i = 0; i < RAY_COUNT; ++i) {
            const Vector3 target(random.Range(-20.0f, 20.0f), random.Range(-20.0f, 20.0f),
                                 random.Range(10.0f, 50.0f));
            rays.emplace_back(Vector3::Zero(), target);
        }
    }
};

void RunNearest(benchmark::State& state, int depth) {
    Log::SetConsoleEnabled(false);
    Field field(depth);
    const PhysicsWorld& world = field.engine.Physics();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& ray : field.rays) {
            auto hit = world.Raycast(ray, 100);
            hits += hit ? 1 : 0;
            benchmark::DoNotOptimize(hit);
        }
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * RAY_COUNT);
    Log::SetConsoleEnabled(true);
}

// 100 nearest-hit casts against 500 root-level colliders.
void BM_Raycast100Against500(benchmark::State& state) {
    RunNearest(state, 0);
}
BENCHMARK(BM_Raycast100Against500)->Unit(benchmark::kMicrosecond);

// The same with every collider two levels down a hierarchy (each cast walks the parent chain).
void BM_Raycast100Against500Nested(benchmark::State& state) {
    RunNearest(state, 2);
}
BENCHMARK(BM_Raycast100Against500Nested)->Unit(benchmark::kMicrosecond);

// 100 all-hits casts (sorted) against 500 root-level colliders.
void BM_RaycastAll100Against500(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Field field(0);
    const PhysicsWorld& world = field.engine.Physics();
    size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& ray : field.rays) {
            auto all = world.RaycastAll(ray, 100);
            hits += all.size();
            benchmark::DoNotOptimize(all.data());
        }
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.SetItemsProcessed(state.iterations() * RAY_COUNT);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_RaycastAll100Against500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tidora
