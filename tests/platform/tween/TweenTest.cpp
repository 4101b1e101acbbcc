/*
 * Checks easing curves, waypoint paths, and the whole life of tweens and sequences, frame by
 * frame. Tweens are made through a manager that steps them on a frame loop at sixty frames a
 * second, so times in seconds become frame numbers. Many tests animate the fixture's single float,
 * and the table-driven ones build a fresh loop and manager for each case so that frames count from
 * zero. Handles are still queried after their tween has ended, to see how it ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/tween/Tweens.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// This list is kept by hand, so an easing added elsewhere is tested only once it is entered here
// too.
constexpr Ease ALL_EASES[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryNamedEasingRunsFromZeroToOneAndKeepsItsName) {
    for (const Ease ease : ALL_EASES) {
        const std::string_view name = ToString(ease);
        // The ends are compared exactly, since a tween must not stop a rounding error away from
        // its target.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << name;
        EXPECT_EQ(EaseFromName(name), ease) << name;
        // In-out curves are point-symmetric about the middle.
        if (name.starts_with("InOut")) {
            EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-5f) << name;
            EXPECT_NEAR(Evaluate(ease, 0.25f) + Evaluate(ease, 0.75f), 1.0f, 1e-4f) << name;
        }
    }
    // In and out are mirror images of each other.
    EXPECT_NEAR(Evaluate(Ease::InCubic, 0.3f), 1.0f - Evaluate(Ease::OutCubic, 0.7f), 1e-6f);
    // Mirrored means that in(t) = 1 - out(1 - t), so 0.3 on one curve pairs with 0.7 on the other.
    EXPECT_NEAR(Evaluate(Ease::InBounce, 0.3f), 1.0f - Evaluate(Ease::OutBounce, 0.7f), 1e-6f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);  // back pulls back before it goes
    EXPECT_FALSE(EaseFromName("Wobbly").has_value());
}

class TweenTest : public test::EngineTest {
protected:
    // A linear float tween of `value` from its current value to `to`.
    Tween Linear(float to, float seconds) {
        // Passes a getter instead of a start value, so the tween can read where it starts later
        // on. Both lambdas capture the fixture, which must outlive the tween.
        return tweens::To<float>(
                   tweens, [this] { return value; }, [this](float v) { value = v; }, to, seconds)
            .SetEase(Ease::Linear);
    }

    float value = 0;
};

TEST_F(TweenTest, FloatTweenStepsOncePerFrameAndLandsExactlyOnItsEnd) {
    struct Case {
        Ease ease;
        float delay;
        std::vector<std::pair<int, float>> frames;  // (frame, value after it)
        int completeFrame;
    };
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, hence 7.5. A delay of 0.5 s holds the value
    // for 30 frames, so the first step shows on frame 31 and the end moves to frame 90.
    const Case cases[] = {
        {Ease::Linear,
         0.0f,
         {{1, 10.0f / 60}, {30, 5.0f}, {59, 10.0f * 59 / 60}, {60, 10.0f}, {61, 10.0f}},
         60},
        {Ease::OutQuad, 0.0f, {{30, 7.5f}, {60, 10.0f}}, 60},
        {Ease::Linear, 0.5f, {{30, 0.0f}, {31, 10.0f / 60}, {60, 5.0f}, {90, 10.0f}}, 90},
    };
    for (const Case& c : cases) {
        FrameLoop local;
        // Declared after the loop it runs on, so it is destroyed before the loop.
        TweenManager manager(local);
        float v = 0;
        int completions = 0;
        uint64_t completedAt = 0;
        // The returned handle is dropped, yet the tween runs on, because the manager keeps it
        // going.
        tweens::Value(manager, 0.0f, 10.0f, 1.0f, [&v](float x) { v = x; })
            .SetEase(c.ease)
            .SetDelay(c.delay)
            .OnComplete([&] {
                ++completions;
                completedAt = local.FrameCount();
            });
        int frame = 0;
        for (const auto& [at, expected] : c.frames) {
            // The table holds absolute frame numbers, so only the gap since the last row is run.
            local.RunFrames(at - frame);
            frame = at;
            EXPECT_NEAR(v, expected, 1e-5f) << ToString(c.ease) << " delay " << c.delay << " frame " << at;
        }
        // Another second of frames shows that the tween neither moves on nor completes twice.
        local.RunFrames(60);
        EXPECT_EQ(v, 10.0f) << "the end value is exact";
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(completedAt, static_cast<uint64_t>(c.completeFrame));
        EXPECT_EQ(manager.ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstPlays) {
    Tween tween = Linear(10.0f, 1.0f).SetDelay(0.5f);
    Frames(10);
    value = 4.0f;  // moved by someone else during the delay
    Frames(50);    // 30 frames into the tween
    // The start is read on leaving the delay, after the value became 4, so half way is (4 + 10) /
    // 2 = 7. A start read at creation would give 5.
    EXPECT_NEAR(value, 7.0f, 1e-5f);
    EXPECT_TRUE(tween.IsPlaying());
    // Elapsed time leaves out the delay: 60 frames have run, but only 30 of them count.
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-6f);
    EXPECT_EQ(tween.Duration(), 1.0f);
}

TEST_F(TweenTest, RelativeTweenEndsAtStartPlusOffset) {
    value = 3.0f;
    // The end value is taken as an offset from the start: 3 + 2 = 5.
    Linear(2.0f, 0.5f).SetRelative();
    Frames(30);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, SequenceLaysOutAppendJoinInsertIntervalsAndCallbacksInTimeOrder) {
    std::vector<std::string> trace;
    // Builds a callback that notes its label and the current frame. The label is captured by value
    // because the parameter is gone by the time the callback runs.
    auto mark = [&](std::string what) {
        return [&trace, this, what] { trace.push_back(what + "@" + std::to_string(loop.FrameCount())); };
    };
    float a = 0, b = 0, c = 0;
    Sequence sequence = tweens::NewSequence(tweens);
    // Append places a part at the current end, Join starts it together with the part appended
    // before, and Insert puts it at a fixed time. The inserted tween covers 0.25 to 0.75 s, inside
    // the existing second, so it does not lengthen the sequence and "last" lands at 1.0 s.
    sequence
        .Append(tweens::Value(tweens, 0.0f, 1.0f, 0.5f, [&a](float v) { a = v; })
                    .OnComplete(mark("a")))  // 0 .. 0.5
        .Join(tweens::Value(tweens, 0.0f, 1.0f, 0.25f, [&b](float v) { b = v; })
                  .OnComplete(mark("b")))  // 0 .. 0.25
        .AppendCallback(mark("first"))     // 0.5
        .AppendInterval(0.5f)              // .. 1.0
        .Insert(0.25f,
                tweens::Value(tweens, 0.0f, 1.0f, 0.5f, [&c](float v) { c = v; }).OnComplete(mark("c")))
        .InsertCallback(0.1f, mark("early"))
        .AppendCallback(mark("last"));
    sequence.OnComplete(mark("sequence"));
    EXPECT_FLOAT_EQ(sequence.Length(), 1.0f);

    Frames(15);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 0.0f) << "reached at 0.25 s, not yet moved";
    Frames(75);
    // Frames are seconds times 60, so 0.1 s is frame 6 and 0.75 s is frame 45. Parts that share a
    // time run in the order they were added, and the sequence's own completion comes after its
    // last part.
    EXPECT_EQ(trace, (std::vector<std::string>{"early@6", "b@15", "a@30", "first@30", "c@45", "last@60",
                                               "sequence@60"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, NestedTweensOnOneValueChainFromWhereThePreviousEnded) {
    Sequence sequence = tweens::NewSequence(tweens);
    sequence.Append(Linear(10.0f, 0.5f)).Append(Linear(20.0f, 0.5f));
    Frames(45);
    // The second tween reads its start when it begins at 0.5 s, so it runs from 10 to 20 and is at
    // 15 half way. Reading it when appended would start from 0 and give 10.
    EXPECT_NEAR(value, 15.0f, 1e-5f);
    Frames(15);
    EXPECT_EQ(value, 20.0f);
}

TEST_F(TweenTest, SequenceRefusesChangesOnceStarted) {
    Sequence sequence = tweens::NewSequence(tweens);
    sequence.Append(Linear(1.0f, 0.5f));
    Frames(1);
    Tween late = Linear(5.0f, 0.5f);
    // The refusal is only a logged warning. The sequence keeps its length, and the manager still
    // runs the tween by itself, from frame 2 to frame 31.
    sequence.Append(late);
    EXPECT_FLOAT_EQ(sequence.Length(), 0.5f);
    EXPECT_EQ(log.Count(LogSeverity::Warning, "has started"), 1u);
    Frames(30);
    EXPECT_FALSE(late.IsActive()) << "the refused tween ran on its own";
}

TEST_F(TweenTest, LoopsRestartPingPongAndRunWithoutEnd) {
    struct Case {
        int count;
        LoopType type;
        std::vector<std::pair<int, float>> frames;
        int completions;
    };
    // With Restart, the frame that ends a loop already shows the start of the next one, so frame
    // 60 reads 0 and only the last loop stays on 10. With PingPong, an even number of loops ends
    // at the start and an odd number at the end. The rows around frame 6000 would reveal a timing
    // error that grows by a little in each loop.
    const Case cases[] = {
        {2, LoopType::Restart, {{30, 5.0f}, {60, 0.0f}, {90, 5.0f}, {120, 10.0f}, {150, 10.0f}}, 1},
        {2, LoopType::PingPong, {{30, 5.0f}, {60, 10.0f}, {90, 5.0f}, {120, 0.0f}, {150, 0.0f}}, 1},
        {3, LoopType::PingPong, {{60, 10.0f}, {120, 0.0f}, {180, 10.0f}, {240, 10.0f}}, 1},
        {-1, LoopType::PingPong, {{60, 10.0f}, {120, 0.0f}, {6000, 0.0f}, {6030, 5.0f}, {6060, 10.0f}}, 0},
        {-1, LoopType::Restart, {{59, 10.0f * 59 / 60}, {60, 0.0f}, {6015, 2.5f}}, 0},
    };
    for (const Case& c : cases) {
        FrameLoop local;
        TweenManager manager(local);
        float v = 0;
        int completions = 0;
        Tween tween = tweens::Value(manager, 0.0f, 10.0f, 1.0f, [&v](float x) { v = x; })
                          .SetEase(Ease::Linear)
                          .SetLoops(c.count, c.type)
                          .OnComplete([&completions] { ++completions; });
        int frame = 0;
        for (const auto& [at, expected] : c.frames) {
            local.RunFrames(at - frame);
            frame = at;
            EXPECT_NEAR(v, expected, 1e-4f) << "loops " << c.count << " frame " << at;
            if (expected == 0.0f || expected == 10.0f) {
                EXPECT_EQ(v, expected) << "ends are exact; loops " << c.count << " frame " << at;
            }
        }
        EXPECT_EQ(completions, c.completions) << "loops " << c.count;
        // A negative count never completes, so only those tweens are still active here.
        EXPECT_EQ(tween.IsActive(), c.count < 0);
    }
}

TEST_F(TweenTest, PingPongPathPassesThroughItsWaypointsAndReturnsToTheFirst) {
    Vector3 point{0, 0, 0};
    const std::vector<Vector3> waypoints{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    Tween path =
        tweens::PathTo(
            tweens, [&point] { return point; }, [&point](Vector3 p) { point = p; }, waypoints, 1.0f, 10)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::PingPong);
    Frames(30);  // half way along a symmetric path is its middle waypoint
    EXPECT_NEAR(point.x, 1.0f, 1e-3f);
    EXPECT_NEAR(point.y, 1.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(point, waypoints.back());
    Frames(60);
    EXPECT_EQ(point, waypoints.front());
    // 600 frames are ten passes, or five full round trips, so the point is back at the first
    // waypoint without drift.
    Frames(600);
    EXPECT_EQ(point, waypoints.front());
    EXPECT_TRUE(path.IsPlaying());
}

TEST(CatmullRomPathTest, MovesAtConstantSpeedAndMeasuresItsLength) {
    // The pieces between waypoints are 1 and 3 long. A quarter of the time must cover a quarter of
    // the length, x = 1, whereas equal time per piece would still be short of that waypoint.
    const CatmullRomPath straight({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {4, 0, 0}}, 10);
    EXPECT_EQ(straight.Points().size(), 3u) << "repeated points dropped";
    EXPECT_NEAR(straight.Length(), 4.0f, 1e-4f);
    // Equal shares of time are equal distances, though the waypoints are unevenly spaced.
    EXPECT_NEAR(straight.PointAt(0.25f).x, 1.0f, 5e-3f);
    EXPECT_NEAR(straight.PointAt(0.5f).x, 2.0f, 5e-3f);  // within the measuring pieces
    EXPECT_EQ(straight.PointAt(1.0f), (Vector3{4, 0, 0}));
    // A single point is returned for a progress in between, and an empty path gives the zero
    // vector, so neither depends on a length to divide by.
    EXPECT_EQ(CatmullRomPath({{2, 2, 2}}).PointAt(0.5f), (Vector3{2, 2, 2}));
    EXPECT_EQ(CatmullRomPath().PointAt(0.5f), Vector3{});
}

TEST_F(TweenTest, KillCompletesOnlyWhenAsked) {
    for (const bool complete : {false, true}) {
        // The tween reads this as its start, so it must be reset before the second round.
        value = 0;
        int completions = 0, kills = 0;
        Tween tween = Linear(10.0f, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
        Frames(30);
        tween.Kill(complete);
        // At frame 30 the value is 5. A plain kill leaves it there, while a completing kill first
        // writes the end value and reports completion. The kill callback runs once in both rounds.
        EXPECT_EQ(value, complete ? 10.0f : 5.0f);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(tween.IsComplete(), complete);
        // A value the tween would never write, so a late write would show.
        value = -1;
        Frames(60);
        tween.Kill(true);  // a handle to an ended tween is safe and inert
        tween.SetEase(Ease::InBack).SetLoops(3).Play();
        EXPECT_EQ(value, -1.0f) << "no write after the kill";
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenTest, KillingASequenceEndsItsNestedTweens) {
    std::vector<std::string> trace;
    Sequence outer = tweens::NewSequence(tweens);
    Sequence coin = tweens::NewSequence(tweens);
    coin.Append(Linear(10.0f, 1.0f).OnKill([&] { trace.push_back("move killed"); }));
    coin.OnKill([&] { trace.push_back("coin gone"); });
    // From here on the coin sequence belongs to the outer one and can no longer be killed through
    // its own handle.
    outer.Append(coin).OnKill([&] { trace.push_back("outer gone"); });
    Frames(10);
    coin.Kill();  // nested: refused
    EXPECT_TRUE(coin.IsActive());
    EXPECT_EQ(log.Count(LogSeverity::Warning, "inside a sequence"), 1u);
    outer.Kill();
    // The kill callbacks run from the inside out: the tween, then its sequence, then the outer
    // sequence.
    EXPECT_EQ(trace, (std::vector<std::string>{"move killed", "coin gone", "outer gone"}));
    EXPECT_FALSE(coin.IsActive());
}

TEST_F(TweenTest, KillAndCompleteByIdOrTargetTouchOnlyTheirTweens) {
    int owner = 0, other = 0;
    float a = 0, b = 0, c = 0, d = 0;
    auto make = [this](float& slot) {
        return tweens::Value(tweens, 0.0f, 1.0f, 1.0f, [&slot](float v) { slot = v; });
    };
    Tween byName = make(a).SetId("coins");
    Tween byNumber = make(b).SetId(7);
    // Only the address serves as the key; the int behind it plays no part.
    Tween byTarget = make(c).SetTarget(&owner);
    Tween untouched = make(d).SetTarget(&other).SetId(8);
    Frames(30);

    EXPECT_EQ(tweens.KillById("coins"), 1u);
    // Names must match in full, so a shorter name that is only the beginning of another finds
    // nothing.
    EXPECT_EQ(tweens.KillById("coin"), 0u);
    EXPECT_EQ(tweens.CompleteById(7), 1u);
    EXPECT_TRUE(tweens.IsTweening(&owner));
    EXPECT_EQ(tweens.Complete(&owner), 1u);
    EXPECT_FALSE(tweens.IsTweening(&owner));
    EXPECT_EQ(tweens.Kill(&owner), 0u) << "already ended";

    EXPECT_FALSE(byName.IsActive());
    EXPECT_FALSE(byName.IsComplete());
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_TRUE(untouched.IsActive());
    // Brings the total to 60 frames: the untouched tween reaches its end, while the killed one
    // stays part of the way.
    Frames(30);
    EXPECT_EQ(d, 1.0f);
    EXPECT_LT(a, 1.0f);
}

TEST_F(TweenTest, DelayedCallFiresOnTheFrameItsTimeIsReached) {
    struct Case {
        float seconds;
        uint64_t frame;
    };
    // A call after zero seconds fires on the first step, frame 1, not while it is being made. The
    // float 0.1 is not exactly a tenth, yet it must still land on frame 6.
    for (const Case c : {Case{0.5f, 30}, Case{1.0f, 60}, Case{0.0f, 1}, Case{0.1f, 6}, Case{2.5f, 150}}) {
        FrameLoop local;
        TweenManager manager(local);
        std::vector<uint64_t> firedAt;
        tweens::DelayedCall(manager, c.seconds, [&] { firedAt.push_back(local.FrameCount()); });
        // Runs past the latest case, frame 150. Collecting the frames in a list would also show a
        // call that fired twice.
        local.RunFrames(200);
        EXPECT_EQ(firedAt, std::vector<uint64_t>{c.frame}) << "seconds " << c.seconds;
    }
}

TEST_F(TweenTest, TweenBoundToALifetimeIsKilledWithItAndNeverWritesAgain) {
    // The object serves only as a lifetime. The tweens hold weak pointers to it, so the reset
    // below really ends it.
    auto owner = std::make_shared<char>();
    int writes = 0, completions = 0, kills = 0;
    float sibling = 0;
    Tween bound = tweens::Value(tweens, 0.0f, 1.0f, 1.0f, [&writes](float) { ++writes; })
                      .BindTo(std::weak_ptr<const void>(owner))
                      .OnComplete([&] { ++completions; })
                      .OnKill([&] { ++kills; });
    // The same inside a sequence: the nested tween goes inert, the rest of the sequence goes on.
    int nestedWrites = 0;
    Sequence sequence = tweens::NewSequence(tweens);
    sequence
        .Append(tweens::Value(tweens, 0.0f, 1.0f, 1.0f, [&nestedWrites](float) { ++nestedWrites; })
                    .BindTo(std::weak_ptr<const void>(owner)))
        .Join(tweens::Value(tweens, 0.0f, 1.0f, 1.0f, [&sibling](float v) { sibling = v; }));
    Frames(20);
    EXPECT_EQ(writes, 20);
    owner.reset();
    // Taken right after the owner is gone, so that any later write by the nested tween shows as a
    // difference.
    const int nestedBefore = nestedWrites;
    // 80 frames have now run, past the one-second end, so the sibling has finished although the
    // tween beside it went inert. The bound tween counts as killed, not as completed.
    Frames(60);
    EXPECT_EQ(writes, 20);
    EXPECT_EQ(nestedWrites, nestedBefore);
    EXPECT_FALSE(bound.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(sibling, 1.0f);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweens) {
    float second = 0;
    // Writes to the same float as the short tween below, so a step after its kill would disturb
    // the 10 expected at frame 60.
    Tween victim = Linear(100.0f, 5.0f);
    Tween chained;
    // The callback runs while the manager is stepping its tweens, so killing one and adding others
    // here must not upset that pass.
    Linear(10.0f, 1.0f).OnComplete([&] {
        victim.Kill();
        chained =
            tweens::Value(tweens, 0.0f, 1.0f, 1.0f, [&second](float v) { second = v; }).SetEase(Ease::Linear);
        tweens::NewSequence(tweens).AppendCallback([&] { chained.Kill(true); }).SetDelay(2.0f);
    });
    // A tween that kills itself from its own update.
    int selfUpdates = 0;
    Tween self;
    // The callback captures the handle by reference, so the handle is declared first and assigned
    // when the tween exists. After the kill in the third update there must be no fourth.
    self = tweens::Value(tweens, 0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
        if (++selfUpdates == 3) {
            self.Kill();
        }
    });
    Frames(60);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(second, 0.0f) << "made during frame 60, first steps on frame 61";
    Frames(30);
    EXPECT_NEAR(second, 0.5f, 1e-5f);
    Frames(30);
    EXPECT_EQ(second, 1.0f);
    EXPECT_FALSE(chained.IsActive());
    EXPECT_EQ(selfUpdates, 3);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, RestartingSequenceRewindsItsTweensAndRunsItsCallbacksEveryLoop) {
    std::vector<float> atStart, atEnd;
    Sequence idle = tweens::NewSequence(tweens);
    idle.AppendCallback([&] { atStart.push_back(value); })
        .Append(Linear(10.0f, 0.5f))
        .Append(Linear(5.0f, 0.5f).SetEase(Ease::InOutSine))
        .AppendCallback([&] { atEnd.push_back(value); })
        .SetLoops(-1);
    Frames(15);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
    // That is frame 195: three loops of 60 frames and 15 frames into the fourth.
    Frames(45 + 120 + 15);  // three loops and a quarter
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    // Four loops have begun, each from 0. Without rewinding, later loops would start from the 5 on
    // which the loop before had ended.
    EXPECT_EQ(atStart, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f})) << "rewound to the first start value";
    EXPECT_EQ(atEnd, (std::vector<float>{5.0f, 5.0f, 5.0f})) << "the end of every loop is reached";
    // An endless sequence has no final end, so completing it finishes the current loop: the value
    // goes to 5 and the end callback runs a fourth time.
    idle.Complete();
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(atEnd.size(), 4u);
    EXPECT_TRUE(idle.IsComplete());
}

TEST_F(TweenTest, TweenMadeDuringAFrameFirstStepsOnTheNext) {
    Tween tween;
    Disposable next = loop.NextFrame([&] { tween = Linear(10.0f, 1.0f); });  // runs early in frame 1
    Frames(60);
    // The tween sits out frame 1, in which it was made, so 60 frames give it 59 steps and it ends
    // on frame 61.
    EXPECT_NEAR(value, 10.0f * 59 / 60, 1e-5f);
    Frames(1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, SequenceEaseBendsTheWholeTimeline) {
    float a = 0, b = 0;
    Sequence sequence = tweens::NewSequence(tweens);
    sequence.Append(tweens::Value(tweens, 0.0f, 1.0f, 0.5f, [&a](float v) { a = v; }).SetEase(Ease::Linear))
        .Append(tweens::Value(tweens, 0.0f, 1.0f, 0.5f, [&b](float v) { b = v; }).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad);
    // InQuad turns half the time into 0.5 * 0.5 = 0.25 of the timeline. The first tween is then
    // half way through its 0.5 s and the second has not begun. Without the sequence's easing the
    // first would already be at 1.
    Frames(30);  // timeline at 0.25 s of 1 s
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(b, 0.0f);
    Frames(30);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, PausedTweenHoldsAndResumes) {
    Tween tween = Linear(10.0f, 1.0f);
    Frames(30);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    // Paused time does not count, so the tween needs exactly the 30 frames it had left.
    Frames(100);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
    tween.Play();
    Frames(30);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, DestroyingTheManagerEndsTweensWithoutCallbacks) {
    int callbacks = 0;
    // Lives outside the block, so the handle is still asked after its manager and loop are gone.
    Tween survivor;
    {
        FrameLoop local;
        TweenManager manager(local);
        survivor = tweens::Value(manager, 0.0f, 1.0f, 1.0f, [](float) {}).OnKill([&] { ++callbacks; });
        local.RunFrames(5);
    }
    EXPECT_FALSE(survivor.IsActive());
    // Unlike a kill, tearing down the manager does not run the kill callback.
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace tidora
