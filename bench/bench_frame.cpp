// The cost of one frame of the scene graph and the frame loop when nothing much happens: many
// components that do not tick, on objects that hold several each, and many routines that wait.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace {

using namespace tidora;

// Without IUpdate there is no Update to call, so a frame should owe this component nothing.
class IdleComponent : public Component {};

// The counter gives Update the least work that still has a visible effect.
class TickingComponent : public Component, public IUpdate {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// The flag is held by reference, so it must outlive the routine's last check. It is read only
// before each wait, so setting it does not end a routine that is already waiting.
Routine WaitForever(const bool& stop) {
    while (!stop) {
        co_await WaitSeconds{1000.0f};
    }
}

// An empty frame: `range(0)` idle components, `range(1)` to an object.
void BM_EmptyFrameWithIdleComponents(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    const int components = static_cast<int>(state.range(0));
    const int perObject = static_cast<int>(state.range(1));
    // Integer division: 10000 components at 10 each make 1000 objects, and a remainder would be
    // dropped. perObject must not be zero.
    for (int i = 0; i < components / perObject; ++i) {
        SceneObject& object = engine.Scenes().CreateObject("Idle");
        for (int c = 0; c < perObject; ++c) {
            object.AddComponent<IdleComponent>();
        }
    }
    // Two untimed frames come first, so that work done once for new objects stays out of the
    // measurement.
    engine.Loop().RunFrames(2);
    for (auto _ : state) {
        engine.Loop().RunFrame();
    }
    // Reported beside the time to show how many entries the scene's update list holds when the
    // components do not tick.
    state.counters["update_list"] = static_cast<double>(engine.Scenes().UpdateListSize());
}
BENCHMARK(BM_EmptyFrameWithIdleComponents)->Args({10000, 10})->Unit(benchmark::kMicrosecond);

// Here each component has an object of its own, so 10000 components mean 10000 objects, ten times
// as many as in the benchmark above. The 1000 routines share one flag.
void BM_FrameWithIdleComponentsAndWaitingRoutines(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    FrameLoop& loop = engine.Loop();
    SceneManager& scenes = engine.Scenes();
    const int components = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    for (int i = 0; i < components; ++i) {
        scenes.CreateObject("Idle").AddComponent<IdleComponent>();
    }
    bool stop = false;
    for (int i = 0; i < routines; ++i) {
        loop.StartRoutine(WaitForever(stop));
    }
    loop.RunFrames(2);
    for (auto _ : state) {
        loop.RunFrame();
    }
    state.counters["update_list"] = static_cast<double>(scenes.UpdateListSize());
    stop = true;
}
BENCHMARK(BM_FrameWithIdleComponentsAndWaitingRoutines)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

// The counterpart to the idle cases: 10000 objects with one component each, whose Update is
// called, so the difference shows what ticking itself costs.
void BM_FrameWithTickingComponents(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    FrameLoop& loop = engine.Loop();
    SceneManager& scenes = engine.Scenes();
    for (int i = 0; i < state.range(0); ++i) {
        scenes.CreateObject("Ticking").AddComponent<TickingComponent>();
    }
    loop.RunFrames(2);
    for (auto _ : state) {
        loop.RunFrame();
    }
}
BENCHMARK(BM_FrameWithTickingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
