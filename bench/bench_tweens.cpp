// Cost of one frame of the tween manager with many tweens running.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/FrameLoop.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace tidora {
namespace {

// The item rates below are iterations times this number, so each benchmark has to keep exactly
// this many tweens alive for its rate to be right.
constexpr int TWEEN_COUNT = 1000;

// 1 000 endless float tweens through a getter and a setter.
void BM_AdvanceValueTweens(benchmark::State& state) {
    Engine engine;
    FrameLoop& loop = engine.Loop();
    TweenManager& tweens = engine.Tweens();
    // Sized once and not resized afterwards: the getter and setter of each tween hold a raw
    // pointer into this buffer, and growing it would leave them dangling.
    std::vector<float> values(TWEEN_COUNT, 0.0f);
    for (int i = 0; i < TWEEN_COUNT; ++i) {
        float* value = &values[i];
        // The last argument goes from 1.0 for i = 0 to 1.999 for i = 999, so no two tweens share
        // it.
        tweens::To<float>(
            tweens, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f + i * 0.001f)
            .SetEase(Ease::InOutCubic)
            .SetLoops(-1, LoopType::PingPong);
    }
    loop.RunFrame();  // made this frame, first step next frame
    for (auto _ : state) {
        loop.RunFrame();
        benchmark::DoNotOptimize(values.data());
    }
    // Counts tweens, not frames: 10 iterations report 10 000 items.
    state.SetItemsProcessed(state.iterations() * TWEEN_COUNT);
}
BENCHMARK(BM_AdvanceValueTweens);

// 1 000 scene objects, each moving along its local axis without end.
void BM_AdvanceTransformMoves(benchmark::State& state) {
    // Off before the engine and its objects are made, and on again at the end for the benchmarks
    // that follow.
    Log::SetConsoleEnabled(false);
    Engine engine;
    FrameLoop& loop = engine.Loop();
    SceneManager& scenes = engine.Scenes();
    for (int i = 0; i < TWEEN_COUNT; ++i) {
        SceneObject& object = scenes.CreateObject("Item");
        tweens::LocalMoveTo(object.GetTransform(), {1, 2, 3}, 1.0f).SetLoops(-1, LoopType::PingPong);
    }
    loop.RunFrame();
    for (auto _ : state) {
        loop.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * TWEEN_COUNT);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_AdvanceTransformMoves);

// 250 endless sequences of four tweens each (1 000 nested tweens) on scene objects.
void BM_AdvanceSequences(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    FrameLoop& loop = engine.Loop();
    SceneManager& scenes = engine.Scenes();
    TweenManager& tweens = engine.Tweens();
    // 1000 / 4 = 250 sequences. The division is whole, so a count that is not a multiple of four
    // would make fewer nested tweens than the rate at the end claims.
    for (int i = 0; i < TWEEN_COUNT / 4; ++i) {
        Transform& t = scenes.CreateObject("Item").GetTransform();
        Sequence sequence = tweens::NewSequence(tweens);
        // The children overlap: the rotation joins the first move, and the scale, inserted at 0.25
        // for 0.5, covers 0.25 to 0.75. The rate counts all four in each frame, whether or not a
        // given one is moving then.
        sequence.Append(tweens::LocalMoveTo(t, {0, 1, 0}, 0.5f))
            .Join(tweens::LocalRotateBy(t, {0, 360, 0}, 1.0f))
            .Append(tweens::LocalMoveTo(t, {0, 0, 0}, 0.5f))
            .Insert(0.25f, tweens::ScaleTo(t, 1.2f, 0.5f))
            .SetLoops(-1);
    }
    loop.RunFrame();
    for (auto _ : state) {
        loop.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * TWEEN_COUNT);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_AdvanceSequences);

}  // namespace
}  // namespace tidora
