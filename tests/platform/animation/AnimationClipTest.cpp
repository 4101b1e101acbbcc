/*
 * Checks how keyed curves turn a time into a value and how an animator applies a clip to scene
 * objects. The curve tests call Evaluate directly. The playback tests build a one-state controller
 * through PlayClip, advance it by hand with Update, and then read the fixture's objects, the log
 * or the fired events. Playback time adds up over the Update calls, so the size and order of the
 * steps decide which pose and which events a test sees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimatorTestSupport.h"

namespace tidora {
namespace {

using test::AnimatedPropertiesStub;
using test::AnimatorFixture;

TEST(AnimationCurveTest, EvaluatesLinearAndConstantSegmentsAndHoldsBeyondTheEnds) {
    AnimationCurve curve;
    curve.keys = {{0.0f, 0.0f}, {1.0f, 10.0f, KeyInterpolation::Constant}, {2.0f, 20.0f}, {3.0f, 0.0f}};
    // The key that opens a segment decides its interpolation: the constant key at 1 still gives 10
    // at 1.99, and the key at 2 takes over exactly at 2. The linear segment after it gives 10 at
    // 2.5, halfway from 20 down to 0.
    const std::pair<float, float> samples[] = {
        {-1.0f, 0.0f}, {0.0f, 0.0f},  {0.25f, 2.5f}, {1.0f, 10.0f}, {1.99f, 10.0f},
        {2.0f, 20.0f}, {2.5f, 10.0f}, {3.0f, 0.0f},  {9.0f, 0.0f},
    };
    for (const auto& [time, expected] : samples) {
        EXPECT_FLOAT_EQ(curve.Evaluate(time), expected) << "at " << time;
    }
}

// A time that is not a number (a division by a zero length upstream) must not search past the
// keys; the vector holds exactly its keys so that a read beyond them is caught.
TEST(AnimationCurveTest, TimeThatIsNotANumberHoldsTheFirstValue) {
    for (const size_t count : {1u, 2u, 5u}) {
        AnimationCurve curve;
        for (size_t i = 0; i < count; ++i) {
            // Values start at 3 instead of 0, so the expected 3 can come neither from a zero
            // default nor from a later key.
            curve.keys.push_back({static_cast<float>(i), 3.0f + static_cast<float>(i)});
        }
        curve.keys.shrink_to_fit();
        EXPECT_FLOAT_EQ(curve.Evaluate(std::nanf("")), 3.0f) << count << " keys";
    }
}

// One state playing a clip of `length` seconds that keys `curves`.
class ClipPlaybackTest : public AnimatorFixture {
protected:
    // Advances no time itself; each test does that with its own Update calls.
    void PlayClip(std::vector<AnimationCurve> curves, float length = 1.0f, bool loop = false,
                  std::vector<AnimationEventKey> events = {}) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "clip";
        clip->length = length;
        clip->curves = std::move(curves);
        clip->events = std::move(events);
        auto controller = std::make_shared<AnimatorController>();
        controller->defaultState = "play";
        controller->states = {{"play", 1.0f, 1.0f, loop}};
        controller->states[0].clip = clip;
        animator.SetController(controller);
    }
};

TEST_F(ClipPlaybackTest, KeysTransformValuesActiveFlagColoursAndFloatsOfTheTargets) {
    auto& tint = child.AddComponent<AnimatedPropertiesStub>();
    // The unkeyed colour channels and the z axis get distinct values beforehand, so a write to
    // them would show.
    tint.colors["tint"] = Color{0.2f, 0.4f, 0.6f, 1.0f};
    root.GetTransform().SetLocalPosition({0, 0, 7});
    using P = AnimatedProperty;
    // An empty path means the root, "Child" the object below it. The constant key holds Active at
    // 1 until 0.5, where the second key switches it off, so the single step of 0.5 lands right on
    // the change.
    PlayClip({
        {"", P::LocalPositionX, "", {{0, 0}, {1, 4}}},
        {"", P::LocalPositionY, "", {{0, 2}, {1, 2}}},
        {"", P::LocalEulerZ, "", {{0, 0}, {1, 90}}},
        {"", P::LocalScaleX, "", {{0, 1}, {1, 3}}},
        {"Child", P::Active, "", {{0, 1, KeyInterpolation::Constant}, {0.5f, 0}}},
        {"Child", P::ColorA, "tint", {{0, 1}, {1, 0}}},
        {"Child", P::Float, "fill", {{0, 0}, {1, 1}}},
    });
    animator.Update(0.5f);

    const Transform& transform = root.GetTransform();
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(transform.LocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(transform.LocalPosition().z, 7.0f) << "an unkeyed axis is left alone";
    EXPECT_NEAR(transform.LocalEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 2.0f);
    EXPECT_FALSE(child.IsActiveSelf());
    EXPECT_FLOAT_EQ(tint.colors["tint"].a, 0.5f);
    EXPECT_FLOAT_EQ(tint.colors["tint"].g, 0.4f) << "unkeyed channels keep the tint";
    EXPECT_FLOAT_EQ(tint.floats["fill"], 0.5f);

    animator.Update(1.0f);  // a clip that does not loop holds its last pose
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 4.0f);
    EXPECT_NEAR(transform.LocalEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(ClipPlaybackTest, CurvesWithoutATargetAreLoggedOnceAndSkipped) {
    using P = AnimatedProperty;
    // The two faulty curves come first, so the x of 3 also proves that skipping them does not stop
    // the curves behind them.
    PlayClip({{"Missing", P::LocalPositionX, "", {{0, 5}}},
              {"Child", P::Float, "fill", {{0, 5}}},  // Child holds no named properties
              {"", P::LocalPositionX, "", {{0, 3}}}});
    animator.Update(0.1f);
    // The second update would repeat the warnings if they were logged per frame.
    animator.Update(0.1f);
    EXPECT_FLOAT_EQ(root.GetTransform().LocalPosition().x, 3.0f);
    EXPECT_EQ(log.Count(LogSeverity::Warning, "'Missing', which is not below it"), 1u);
    EXPECT_EQ(log.Count(LogSeverity::Warning, "has no animated properties"), 1u);
}

TEST_F(ClipPlaybackTest, EventsFireWhenPlaybackPassesThemOncePerPass) {
    std::vector<std::string> fired;
    auto subscription =
        animator.EventClipEvent.Subscribe([&](const std::string& name, int layer, const std::string& state) {
            fired.push_back(name + "@" + state + "/" + std::to_string(layer));
        });
    PlayClip({}, 1.0f, true, {{0.0f, "start"}, {0.5f, "half"}});

    // The event at time 0 counts as passed by the first step, although playback starts on it.
    animator.Update(0.25f);
    EXPECT_EQ(fired, (std::vector<std::string>{"start@play/0"}));
    animator.Update(0.25f);  // lands on 0.5 exactly
    // Moves on from 0.5 to 0.75; the count staying at 2 shows that an event landed on exactly is
    // not fired again by the next step.
    animator.Update(0.25f);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired.back(), "half@play/0");
    fired.clear();
    animator.Update(1.0f);  // 0.75 -> 1.75: the second pass's start and half, in order
    EXPECT_EQ(fired, (std::vector<std::string>{"start@play/0", "half@play/0"}));
    fired.clear();
    // A step of zero passes nothing, so the events already behind the current time stay silent.
    animator.Update(0);
    EXPECT_TRUE(fired.empty());
}

}  // namespace
}  // namespace tidora
