/*
 * Tests small helpers for curves, interpolation, optional callbacks and routines. The maths cases
 * compare against values worked out by hand, including times outside 0 to 1. The routine test runs
 * a real loop and watches a frame counter to see whether a routine is still alive.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/utils/ActionExtention.h"
#include "core/utils/MathExtension.h"
#include "core/utils/RoutineExtension.h"
#include "core/utils/VectorExtension.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

TEST(VectorExtension, QuadraticBezierWithClampedTime) {
    const Vector3 p0{0, 0, 0};
    const Vector3 p1{1, 2, 0};
    const Vector3 p2{2, 0, 4};
    const struct {
        float t;
        Vector3 expected;
    } cases[] = {
        {0.0f, p0},
        {1.0f, p2},
        {-3.0f, p0},
        {5.0f, p2},
        {0.5f, {1.0f, 1.0f, 1.0f}},
        {0.25f, {0.5f, 0.75f, 0.25f}},
    };
    for (const auto& c : cases) {
        // At t = 0.25 the weights are 0.5625, 0.375 and 0.0625, so x = 0.375 × 1 + 0.0625 × 2 =
        // 0.5. Times of -3 and 5 clamp to the end points.
        const Vector3 point = VectorExtension::GetBezierCurvePoint(p0, p1, p2, c.t);
        EXPECT_NEAR(point.x, c.expected.x, 1e-6f) << "t " << c.t;
        EXPECT_NEAR(point.y, c.expected.y, 1e-6f) << "t " << c.t;
        EXPECT_NEAR(point.z, c.expected.z, 1e-6f) << "t " << c.t;
    }
}

TEST(MathExtension, LerpInDoublePrecisionWithClampedTime) {
    EXPECT_DOUBLE_EQ(MathExtension::Lerp(10.0, 20.0, 0.25f), 12.5);
    EXPECT_DOUBLE_EQ(MathExtension::Lerp(10.0, 20.0, -1.0f), 10.0);
    EXPECT_DOUBLE_EQ(MathExtension::Lerp(10.0, 20.0, 2.0f), 20.0);
    // Amounts a float cannot hold exactly keep their precision.
    EXPECT_DOUBLE_EQ(MathExtension::Lerp(1e12 + 1, 1e12 + 3, 0.5f), 1e12 + 2);
}

TEST(ActionExtention, SafeInvokeCallsOnlyASetAction) {
    int calls = 0;
    bool received = false;
    std::function<void()> unset;
    std::function<void(bool)> unsetWithArgument;
    // Calling an empty std::function throws std::bad_function_call, so getting past these two
    // calls is itself the check.
    ActionExtention::SafeInvoke(unset);
    ActionExtention::SafeInvoke(unsetWithArgument, true);

    std::function<void()> action = [&] { ++calls; };
    std::function<void(bool)> withArgument = [&](bool value) { received = value; };
    ActionExtention::SafeInvoke(action);
    ActionExtention::SafeInvoke(withArgument, true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(received);
}

class RoutineExtensionTest : public test::EngineTest {};

// Never finishes by itself, so only a stop ends it. It holds a reference to the counter, which
// must outlive the routine.
Routine CountFrames(int& frames) {
    while (true) {
        ++frames;
        co_await WaitFrame{};
    }
}

TEST_F(RoutineExtensionTest, StopRoutineStopsAndClearsAndIsSafeToRepeat) {
    int frames = 0;
    RoutineHandle handle = loop.StartRoutine(CountFrames(frames));
    Frames(2);
    ASSERT_TRUE(handle.IsRunning());
    // Taken as a snapshot, so the test does not depend on whether starting a routine already runs
    // its first step.
    const int before = frames;

    RoutineExtension::StopRoutine(handle);
    Frames(3);
    EXPECT_EQ(frames, before);
    // The caller's own handle is emptied, which makes the repeated stop below a call on an empty
    // handle.
    EXPECT_FALSE(handle);
    EXPECT_EQ(loop.RunningRoutineCount(), 0u);

    RoutineExtension::StopRoutine(handle);  // cleared already
    RoutineHandle never;
    RoutineExtension::StopRoutine(never);
    EXPECT_FALSE(never);
}

}  // namespace
}  // namespace tidora
