/*
 * Checks the tweens that write to an object's transform: where they end, the shape of the motion
 * on the way, and how they stop when they are killed or their object is destroyed. Each test
 * creates scene objects, starts tweens on their transforms and then steps whole frames, sixty to a
 * second, so a one-second tween ends on frame 60. Tweens can be looked up by the object or by its
 * transform.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

class TransformTweensTest : public test::EngineTest {};

// Compares each component within a tolerance, for positions that come out of parent transforms or
// curve sampling. Where a tween writes its end value directly, the tests compare exactly instead.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The parent stands at x 10, so a maker that mixed up local and world space would end 10 units
// off. Completion must come on frame 60, not on 59.
TEST_F(TransformTweensTest, EveryMakerLandsOnItsEndValueAtItsLastFrame) {
    struct Case {
        std::string name;
        std::function<Tween(Transform&)> start;
        std::function<void(const Transform&)> check;
    };
    const Quaternion quarterTurn = Quaternion::Euler(0, 90, 0);
    const std::vector<Case> cases = {
        {"move",
         [](Transform& t) {
             return tweens::MoveTo(t, {3, 4, 5}, 1.0f);
         },
         [](const Transform& t) {
             EXPECT_EQ(t.Position(), (Vector3{3, 4, 5}));
         }},
        {"local move",
         [](Transform& t) {
             return tweens::LocalMoveTo(t, {1, 0, 0}, 1.0f);
         },
         [](const Transform& t) {
             EXPECT_EQ(t.LocalPosition(), (Vector3{1, 0, 0}));
             ExpectNear(t.Position(), {11, 0, 0}, "under a parent at x 10");
         }},
        {"jump",
         [](Transform& t) {
             // Two hops of height 2. The end must still be the plain target, with no height left
             // over.
             return tweens::LocalJumpTo(t, {4, 0, 0}, 2.0f, 2, 1.0f);
         },
         [](const Transform& t) {
             EXPECT_EQ(t.LocalPosition(), (Vector3{4, 0, 0}));
         }},
        {"scale", [](Transform& t) { return tweens::ScaleTo(t, 2.5f, 1.0f); },
         [](const Transform& t) {
             EXPECT_EQ(t.LocalScale(), (Vector3{2.5f, 2.5f, 2.5f}));
         }},
        {"rotate euler",
         [](Transform& t) {
             return tweens::LocalRotateTo(t, Vector3{0, 90, 0}, 1.0f);
         },
         [quarterTurn](const Transform& t) {
             // The angle between the rotations is compared, not their components, because a
             // quaternion and its negative describe the same turn.
             EXPECT_NEAR(Quaternion::Angle(t.LocalRotation(), quarterTurn), 0, 1e-2f);
         }},
        {"rotate by",
         [](Transform& t) {
             return tweens::LocalRotateBy(t, {0, 90, 0}, 1.0f);
         },
         [quarterTurn](const Transform& t) {
             EXPECT_NEAR(Quaternion::Angle(t.LocalRotation(), quarterTurn), 0, 1e-2f);
         }},
        {"world path",
         [](Transform& t) {
             // The waypoints are world positions. The object starts at world x 10, so ending at
             // world x 12 means local x 2.
             return tweens::PathTo(t, {{10, 1, 0}, {12, 0, 0}}, 1.0f);
         },
         [](const Transform& t) {
             ExpectNear(t.Position(), {12, 0, 0}, "world path end");
         }},
    };
    for (const Case& c : cases) {
        SceneObject& parent = scenes.CreateObject("Parent");
        parent.GetTransform().SetLocalPosition({10, 0, 0});
        SceneObject& object = parent.CreateChild(c.name);
        int completions = 0;
        Tween tween = c.start(object.GetTransform()).OnComplete([&completions] { ++completions; });
        // The maker is given a transform, but the tween reports the scene object as its target.
        EXPECT_EQ(tween.Target(), &object) << c.name;
        Frames(59);
        EXPECT_EQ(completions, 0) << c.name;
        Frames(1);
        EXPECT_EQ(completions, 1) << c.name;
        c.check(object.GetTransform());
        parent.DestroyImmediate();
    }
}

TEST_F(TransformTweensTest, JumpHopsAboveTheStraightLine) {
    SceneObject& object = scenes.CreateObject("Item");
    // Linear easing makes the frame number the progress. The height is 4 * h * t * (1 - t), so h =
    // 1 gives 1 at t = 0.5 and 0.75 at t = 0.75.
    tweens::JumpTo(object.GetTransform(), {4, 0, 0}, 1.0f, 1, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    ExpectNear(object.GetTransform().Position(), {2, 1, 0}, "top of the hop");
    Frames(15);
    ExpectNear(object.GetTransform().Position(), {3, 0.75f, 0}, "three quarters");
}

TEST_F(TransformTweensTest, TurningBy360DegreesGoesAllTheWayRound) {
    SceneObject& object = scenes.CreateObject("Item");
    // A full turn ends in the rotation it began with, so blending between the two end rotations
    // would not move at all. The turn has to be followed as an angle: 180 degrees at frame 30.
    tweens::RotateBy(object.GetTransform(), {0, 360, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(Quaternion::Angle(object.GetTransform().Rotation(), Quaternion::Identity()), 180.0f, 1e-2f);
    Frames(15);
    // Half a turn looks the same in both directions. At 270 degrees forward points to -x, while
    // turning the other way would give +x.
    ExpectNear(object.GetTransform().Forward(), {-1, 0, 0}, "three quarters round");
    Frames(15);
    EXPECT_NEAR(Quaternion::Angle(object.GetTransform().Rotation(), Quaternion::Identity()), 0.0f, 1e-2f);
}

TEST_F(TransformTweensTest, PendulumPathSwingsBackToTheFirstWaypoint) {
    SceneObject& cursor = scenes.CreateObject("Cursor");
    const std::vector<Vector3> waypoints{{-2, 0, 0}, {-1, 0.7f, 0}, {0, 1, 0}, {1, 0.7f, 0}, {2, 0, 0}};
    // Placing the cursor on the first waypoint makes the path start where the cursor already is.
    cursor.GetTransform().SetLocalPosition(waypoints.front());
    tweens::LocalPathTo(cursor.GetTransform(), waypoints, 1.0f, 10)
        .SetEase(Ease::InOutCubic)
        .SetLoops(-1, LoopType::PingPong);
    Frames(30);
    // InOutCubic maps 0.5 to 0.5 and the waypoints are symmetric, so frame 30 is at the middle
    // one. The wider tolerance allows for a curve measured in pieces.
    ExpectNear(cursor.GetTransform().LocalPosition(), {0, 1, 0}, "middle of the swing", 1e-2f);
    Frames(30);
    EXPECT_EQ(cursor.GetTransform().LocalPosition(), waypoints.back());
    Frames(60);
    EXPECT_EQ(cursor.GetTransform().LocalPosition(), waypoints.front());
}

TEST_F(TransformTweensTest, KillByObjectOrTransformStopsItsTweens) {
    SceneObject& object = scenes.CreateObject("Panel");
    SceneObject& other = scenes.CreateObject("Other");
    Tween move = tweens::MoveTo(object.GetTransform(), {1, 0, 0}, 1.0f);
    Tween scale = tweens::ScaleTo(object.GetTransform(), 2.0f, 1.0f);
    Tween keep = tweens::MoveTo(other.GetTransform(), {1, 0, 0}, 1.0f);
    Frames(10);
    EXPECT_TRUE(tweens.IsTweening(&object.GetTransform()));
    // Both tweens of the object are found through its transform and jump to their end values. The
    // tween on the other object is not counted.
    EXPECT_EQ(tweens.Complete(&object.GetTransform()), 2u);
    EXPECT_FALSE(tweens.IsTweening(&object));
    EXPECT_EQ(object.GetTransform().Position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(object.GetTransform().LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(tweens.Kill(&other), 1u);
    EXPECT_FALSE(keep.IsActive());
    // A plain kill leaves the object where the tween had brought it, short of the end.
    EXPECT_LT(other.GetTransform().Position().x, 1.0f);
}

TEST_F(TransformTweensTest, TweensOfADestroyedObjectAreKilledAndNeverWriteAfter) {
    SceneObject& object = scenes.CreateObject("Coin");
    ObjectRef<SceneObject> ref(object);
    int completions = 0, kills = 0, writesAfter = 0;
    bool destroyed = false;
    Tween move =
        tweens::MoveTo(object.GetTransform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] {
            ++kills;
        });
    // This path loops without end, so it can become inactive only by being killed.
    Tween path = tweens::LocalPathTo(object.GetTransform(), {{1, 1, 0}, {2, 0, 0}}, 1.0f).SetLoops(-1);
    // A value tween tied to the object stands for what a component would write.
    tweens::Value(tweens, 0.0f, 1.0f, 1.0f, [&](float) { writesAfter += destroyed ? 1 : 0; }).BindTo(object);
    Sequence sequence = tweens::NewSequence(tweens);
    sequence.Append(tweens::LocalJumpTo(object.GetTransform(), {0, 0, 3}, 1.0f, 1, 1.0f))
        .AppendInterval(1.0f);

    Frames(20);
    // The object lives until the end of frame 21, so its tweens may still write in that frame. The
    // flag is raised only after it, and writes count from there on.
    object.Destroy();  // torn down at the end of this frame
    Frames(1);
    destroyed = true;
    EXPECT_FALSE(ref.IsAlive());
    Frames(100);  // past the end of the two-second sequence
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(path.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(writesAfter, 0);
    // Only the nested jump belongs to the object, not the sequence itself. One second of jump and
    // one of interval end on frame 120, and 121 frames have run.
    EXPECT_TRUE(sequence.IsComplete()) << "a sequence with a dead part still runs its course";
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace tidora
