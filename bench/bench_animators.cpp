// Cost of one frame of many animators, each playing a small state machine with a keyed clip.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/FrameLoop.h"

namespace tidora {
namespace {

constexpr int ANIMATOR_COUNT = 100;

// Three states in a ring, each leaving at the end of its 0.5 s clip, plus a trigger from any
// state back to the first. The clip keys local position x, rotation about y and scale x.
std::shared_ptr<const AnimatorController> RingController() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "pulse";
    clip->length = 0.5f;
    clip->curves = {
        {"", AnimatedProperty::LocalPositionX, "", {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, 0.0f}}},
        {"", AnimatedProperty::LocalEulerY, "", {{0.0f, 0.0f}, {0.5f, 180.0f}}},
        {"", AnimatedProperty::LocalScaleX, "", {{0.0f, 1.0f}, {0.5f, 2.0f}}},
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"reset", AnimatorParameterKind::Trigger, 0}};
    controller->states = {{"a"}, {"b"}, {"c"}};
    controller->defaultState = controller->states.front().name;
    for (auto& state : controller->states) {
        state.clip = clip;
    }
    controller->transitions = {{"", "a", "reset"},
                               {"a", "b", "", true, 1.0f},
                               {"b", "c", "", true, 1.0f},
                               {"c", "a", "", true, 1.0f}};
    return controller;
}

void BM_UpdateAnimators(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    FrameLoop& loop = engine.Loop();
    SceneManager& scenes = engine.Scenes();
    const auto controller = RingController();
    for (int i = 0; i < ANIMATOR_COUNT; ++i) {
        SceneObject& object = scenes.CreateObject("Animated");
        Animator& animator = object.AddComponent<Animator>();
        animator.SetController(controller);
        animator.SetSpeed(1.0f + i * 0.01f);  // spread the transitions over the frames
    }
    loop.RunFrame();  // first frame binds the clips
    for (auto _ : state) {
        loop.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * ANIMATOR_COUNT);
}
BENCHMARK(BM_UpdateAnimators);

}  // namespace
}  // namespace tidora
