/*
 * Builds small worlds, each with its own engine, and checks that nothing leaks between them:
 * component lists, clocks, tweens and random numbers. A world puts one component of several kinds
 * on a single root object, starts two tweens and adds a component that counts steps, so each list
 * has a known size and a running loop leaves visible traces. The tests then run one engine while
 * the other stands still, or destroy one and run the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

namespace tidora {
namespace {

// A component that keeps a routine and a timer running on its engine's loop.
class Busy : public Component {
public:
    // Raised by both the routine and the timer, so it shows that the loop is running but is not a
    // count of frames.
    int steps = 0;

protected:
    void Start() override {
        StartRoutine(Step());
        // The callback captures this, so its handle is a member and lives no longer than the
        // component.
        m_timer = GetEngine().Loop().Every(0.1f, [this] { ++steps; });
    }

private:
    Routine Step() {
        // Has no end of its own: it counts once, then hands control back until the next frame.
        // Without the wait the first resume would never return.
        while (true) {
            ++steps;
            co_await WaitFrame{};
        }
    }
    Disposable m_timer;
};

// One small world of every kind the engine keeps a list of.
struct World {
    explicit World(EngineSettings settings = {}) : engine(std::make_unique<Engine>(settings)) {
        SceneObject& root = engine->Scenes().CreateObject("Root");
        root.AddComponent<Camera>();
        root.AddComponent<BoxCollider>();
        root.AddComponent<MeshRenderer>(Mesh::Cube(), nullptr);
        root.AddComponent<Canvas>();
        busy = &root.AddComponent<Busy>();
        tweens::MoveTo(root.GetTransform(), {5, 0, 0}, 10.0f);
        // The tween keeps the address of this member, so a World has to stay where it was built; a
        // moved one would leave the tween writing to the old place.
        float* value = &tweened;
        tweens::Value(engine->Tweens(), 0.0f, 1.0f, 10.0f, [value](float v) { *value = v; });
        object = &root;
    }

    std::unique_ptr<Engine> engine;
    // Borrowed from the engine's scene, as is busy. Neither may be used once engine has been
    // reset.
    SceneObject* object = nullptr;
    Busy* busy = nullptr;
    float tweened = 0;
};

TEST(EngineTest, ComponentsReachTheEngineOfTheirSceneAndItsListsHoldOnlyTheirOwn) {
    // The switch is static and so shared by both engines; it is put back at the end for the tests
    // that follow.
    Log::SetConsoleEnabled(false);
    World a;
    World b;
    EXPECT_EQ(&a.busy->GetEngine(), a.engine.get());
    EXPECT_EQ(&b.object->GetEngine(), b.engine.get());
    for (World* world : {&a, &b}) {
        Engine& engine = *world->engine;
        // Asserted rather than expected, because the next line indexes the first item.
        ASSERT_EQ(engine.Cameras().Cameras().size(), 1u);
        EXPECT_EQ(&engine.Cameras().Cameras()[0]->Object(), world->object);
        ASSERT_EQ(engine.Physics().Colliders().size(), 1u);
        EXPECT_EQ(&engine.Physics().Colliders()[0]->Object(), world->object);
        ASSERT_EQ(engine.Renderers().meshes.Items().size(), 1u);
        EXPECT_EQ(&engine.Renderers().meshes.Items()[0]->Object(), world->object);
        EXPECT_EQ(Canvas::InDrawOrder(engine.Scenes()).size(), 1u);
        // The move of the root's transform and the plain value tween make two.
        EXPECT_EQ(engine.Tweens().ActiveCount(), 2u);
    }

    // Each engine's clock moves only its own world.
    a.engine->Loop().RunFrames(30);
    EXPECT_GT(a.busy->steps, 0);
    EXPECT_EQ(b.busy->steps, 0);
    EXPECT_GT(a.tweened, 0.0f);
    EXPECT_EQ(b.tweened, 0.0f);
    EXPECT_GT(a.object->GetTransform().Position().x, 0.0f);
    EXPECT_EQ(b.object->GetTransform().Position().x, 0.0f);
    Log::SetConsoleEnabled(true);
}

TEST(EngineTest, TwoEnginesGoInEitherOrderAndTheOtherRunsOn) {
    Log::SetConsoleEnabled(false);
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "first made goes first" : "last made goes first");
        World first;
        World second;
        first.engine->Loop().RunFrames(5);
        second.engine->Loop().RunFrames(5);
        World& gone = firstGoesFirst ? first : second;
        World& kept = firstGoesFirst ? second : first;
        gone.engine.reset();

        // Taken after the other engine is gone. Both worlds have already run 5 frames, so only
        // growth from here proves that the kept loop still works.
        const int steps = kept.busy->steps;
        kept.engine->Loop().RunFrames(30);
        EXPECT_GT(kept.busy->steps, steps);
        EXPECT_EQ(kept.engine->Physics().Colliders().size(), 1u);
        EXPECT_EQ(kept.engine->Cameras().Cameras().size(), 1u);
        // A new engine starts empty, whatever went before at its address.
        World fresh;
        // The one collider is the new world's own; a leftover from an earlier engine would make it
        // two.
        EXPECT_EQ(fresh.engine->Physics().Colliders().size(), 1u);
        EXPECT_EQ(fresh.engine->Renderers().meshes.Items().size(), 1u);
    }
    Log::SetConsoleEnabled(true);
}

TEST(EngineTest, RandomGeneratorIsSeededPerEngine) {
    // Drawing moves the engine's generator on, so the order of calls matters: fromA must hold the
    // first eight numbers of a before a is drawn from again.
    const auto draws = [](Engine& engine) {
        std::vector<int> values;
        for (int i = 0; i < 8; ++i) {
            values.push_back(engine.GetRandom().Range(0, 1000));
        }
        return values;
    };
    EngineSettings seven;
    seven.randomSeed = 7;
    EngineSettings eight;
    eight.randomSeed = 8;
    Engine a(seven), b(seven), c(eight);
    const std::vector<int> fromA = draws(a);
    EXPECT_EQ(draws(b), fromA) << "one seed, one sequence";
    EXPECT_NE(draws(c), fromA);
    EXPECT_NE(draws(a), fromA) << "the generator goes on";
}

}  // namespace
}  // namespace tidora
