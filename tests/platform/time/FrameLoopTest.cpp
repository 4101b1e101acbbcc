/*
 * Runs routines, timers and phase handlers on a frame loop and checks the exact frame on which
 * each one acts. The fixture's loop moves a sixtieth of a second per frame, so waits in seconds
 * turn into whole frame numbers, while the real-time test feeds the loop a clock of its own. The
 * routines and callbacks write into locals of the test through references, so those locals must
 * outlive the last frame that is run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace tidora {
namespace {

using FrameLoopTest = test::EngineTest;

// 600 frames of a sixtieth make 10 s. Adding up a float sixtieth 600 times would miss 10.0 by far
// more than EXPECT_DOUBLE_EQ allows, so the time has to be kept more precisely than the delta.
TEST_F(FrameLoopTest, FixedStepClockAdvancesBySixtiethsWithoutDrift) {
    Frames(600);
    EXPECT_EQ(loop.FrameCount(), 600u);
    EXPECT_FLOAT_EQ(loop.DeltaTime(), 1.0f / 60.0f);
    EXPECT_DOUBLE_EQ(loop.Time(), 10.0);
    EXPECT_DOUBLE_EQ(loop.RealTimeSinceStartup(), 10.0);
}

// Records before it waits, so a count of 3 stores frames 0, 1 and 2, and the resume in frame 3
// only leaves the loop. The coroutine keeps its reference parameters as references, not as copies.
Routine CountFrames(std::vector<uint64_t>& seen, FrameLoop& loop, int count) {
    for (int i = 0; i < count; ++i) {
        seen.push_back(loop.FrameCount());
        co_await WaitFrame{};
    }
}

TEST_F(FrameLoopTest, RoutineRunsAtOnceThenOncePerFrame) {
    std::vector<uint64_t> seen;
    RoutineHandle handle = loop.StartRoutine(CountFrames(seen, loop, 3));
    // StartRoutine runs the body up to its first co_await, before any frame has passed, hence the
    // 0.
    EXPECT_EQ(seen, (std::vector<uint64_t>{0}));
    EXPECT_TRUE(handle.IsRunning());
    Frames(5);
    EXPECT_EQ(seen, (std::vector<uint64_t>{0, 1, 2}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(loop.RunningRoutineCount(), 0u);
}

Routine WaitThenMark(float seconds, uint64_t& markedAt, FrameLoop& loop) {
    co_await WaitSeconds{seconds};
    markedAt = loop.FrameCount();
}

TEST_F(FrameLoopTest, WaitSecondsEndsOnTheExactFrame) {
    struct Case {
        float seconds;
        uint64_t frame;
    };
    // Half a second is 30 frames. A wait of zero still suspends once and ends on frame 1. The
    // float sixtieth lies slightly above a true sixtieth, so comparing it strictly with an exact
    // clock would end that wait on frame 2.
    for (const Case c : {Case{0.5f, 30}, Case{0.0f, 1}, Case{1.0f / 60.0f, 1}, Case{2.5f, 150}}) {
        FrameLoop local;
        uint64_t markedAt = 0;
        local.StartRoutine(WaitThenMark(c.seconds, markedAt, local));
        local.RunFrames(200);
        EXPECT_EQ(markedAt, c.frame) << "seconds " << c.seconds;
    }
}

Routine Inner(std::vector<std::string>& trace) {
    trace.push_back("inner start");
    co_await WaitFrame{};
    trace.push_back("inner end");
}

Routine Outer(std::vector<std::string>& trace) {
    trace.push_back("outer start");
    // Awaiting starts the inner routine in the same call, and its end resumes the outer one in the
    // same frame, so nesting costs no extra frame.
    co_await Inner(trace);
    trace.push_back("outer end");
}

TEST_F(FrameLoopTest, AwaitedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    std::vector<std::string> trace;
    loop.StartRoutine(Outer(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start"}));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

Routine Forever(int& steps) {
    while (true) {
        ++steps;
        co_await WaitFrame{};
    }
}

// Each routine steps once at its start and once in frames 1 and 2, which makes 3. Resetting the
// owner can end the second one only because the loop does not keep the owner alive.
TEST_F(FrameLoopTest, StoppedOrOrphanedRoutineNeverStepsAgain) {
    int stepsStopped = 0;
    int stepsOrphaned = 0;
    RoutineHandle handle = loop.StartRoutine(Forever(stepsStopped));
    auto owner = std::make_shared<int>(1);
    loop.StartRoutine(Forever(stepsOrphaned), owner);
    Frames(2);
    handle.Stop();
    owner.reset();
    Frames(3);
    EXPECT_EQ(stepsStopped, 3);
    EXPECT_EQ(stepsOrphaned, 3);
    EXPECT_FALSE(handle.IsRunning());
}

// The handle is assigned only after StartRoutine returns, which is after the first step. Stop must
// therefore come after the first wait, when the reference points to a filled handle.
Routine StopsItself(RoutineHandle& self, int& steps) {
    ++steps;
    co_await WaitFrame{};
    ++steps;
    self.Stop();
    co_await WaitFrame{};
    ++steps;
}

TEST_F(FrameLoopTest, RoutineCanStopItselfFromInside) {
    int steps = 0;
    RoutineHandle handle;
    handle = loop.StartRoutine(StopsItself(handle, steps));
    Frames(4);
    EXPECT_EQ(steps, 2);
}

TEST_F(FrameLoopTest, CallbacksRunInFrameOrder) {
    std::vector<std::string> trace;
    auto update = loop.EveryUpdate([&] { trace.push_back("update " + std::to_string(loop.FrameCount())); });
    auto late = loop.AddPhaseHandler(FramePhase::LateUpdate, [&] { trace.push_back("late"); });
    auto next = loop.NextFrame([&] { trace.push_back("next"); });
    auto end = loop.EndOfFrame([&] { trace.push_back("end"); });
    Frames(2);
    // "next" is registered third but runs first, so the phase decides the order. "next" and "end"
    // fire once, while the other two return in frame 2.
    EXPECT_EQ(trace, (std::vector<std::string>{"next", "update 1", "late", "end", "update 2", "late"}));
}

TEST_F(FrameLoopTest, TimersFireOnTheirFrameAndStopWhenDisposed) {
    int once = 0;
    int repeated = 0;
    auto timer = loop.After(0.5f, [&] { ++once; });
    auto repeating = loop.Every(0.25f, [&] { ++repeated; });
    Frames(29);
    EXPECT_EQ(once, 0);
    Frames(1);
    EXPECT_EQ(once, 1);
    // The repeating timer fired on frames 15 and 30. Left alone it would reach 6 by frame 90.
    EXPECT_EQ(repeated, 2);
    repeating.Dispose();
    Frames(60);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 2);
}

TEST(FrameLoopRealTimeTest, FixedStepsComeFromTheElapsedTimeSeveralOrNonePerFrame) {
    double now = 100;  // a fake wall clock, in seconds
    FrameLoop loop(ClockMode::RealTime, [&now] { return now; });
    std::vector<float> fixedDeltas;
    int fixedSteps = 0;
    auto fixed = loop.EveryFixedUpdate([&] {
        ++fixedSteps;
        fixedDeltas.push_back(loop.DeltaTime());
    });
    const double step = FrameLoop::FIXED_DELTA_TIME;
    struct Frame {
        double elapsed;
        int steps;  // fixed steps in that frame
    };
    // Unspent time carries over from row to row, so the order of the rows matters.
    const Frame frames[] = {
        {step * 3, 3},                     // a slow frame catches up
        {step * 0.5, 0},                   // a fast one has none ...
        {step * 0.5, 1},                   // ... until the halves add up to a step
        {step * 1.2, 1}, {step * 0.8, 1},  // 0.2 left over from before
        {1.0, 6},                          // a stall counts as 0.1 s at most
        {-5.0, 0},                         // a clock stepping back moves nothing
    };
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.elapsed);
        now += frame.elapsed;
        const int before = fixedSteps;
        loop.RunFrame();
        EXPECT_EQ(fixedSteps - before, frame.steps);
    }
    for (float delta : fixedDeltas) {
        EXPECT_EQ(delta, FrameLoop::FIXED_DELTA_TIME) << "fixed updates see the fixed step";
    }
    // The first five rows add up to 6 steps, the stall adds its capped 0.1 s and the backward jump
    // adds nothing.
    EXPECT_NEAR(loop.Time(), step * 6.0 + 0.1, 1e-5) << "time went forward only";
}

TEST_F(FrameLoopTest, FixedStepRunsOneFixedUpdatePerFrame) {
    int fixedSteps = 0;
    auto fixed = loop.EveryFixedUpdate([&] { ++fixedSteps; });
    Frames(10);
    EXPECT_EQ(fixedSteps, 10);
}

TEST_F(FrameLoopTest, HandlerAddedOrRemovedDuringAPhaseIsSafe) {
    int first = 0;
    int added = 0;
    Disposable addedHandle;
    Disposable firstHandle;
    firstHandle = loop.EveryUpdate([&] {
        ++first;
        if (!addedHandle.IsActive()) {
            addedHandle = loop.EveryUpdate([&] { ++added; });
        }
        firstHandle.Dispose();
    });
    Frames(3);
    EXPECT_EQ(first, 1);
    // Added during the update of frame 1, it runs in frames 2 and 3 only.
    EXPECT_EQ(added, 2);
}

TEST_F(FrameLoopTest, HandlerAddedAheadOfTheRunningOneWaitsForTheNextFrameAndShiftsNothing) {
    std::vector<std::string> calls;
    Disposable early;
    // Lower order numbers run first. Putting -5 ahead of the running 5 moves the later entries
    // along, which must neither call "late" twice nor skip "middle" in that frame.
    auto late = loop.AddPhaseHandler(
        FramePhase::Update,
        [&] {
            calls.push_back("late");
            if (!early.IsActive()) {
                early = loop.AddPhaseHandler(
                    FramePhase::Update, [&] { calls.push_back("early"); }, -5);
            }
        },
        5);
    auto middle = loop.AddPhaseHandler(
        FramePhase::Update, [&] { calls.push_back("middle"); }, 6);
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late", "middle", "early", "late", "middle"}));
}

}  // namespace
}  // namespace tidora
