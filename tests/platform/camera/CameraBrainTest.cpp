/*
 * Runs a CameraBrain frame by frame and checks which virtual camera it makes live and where that
 * puts the real camera. Each test places virtual cameras with Virtual, changes priorities, targets
 * or lenses, and lets Frames carry the change through to the camera's transform and lens, so the
 * camera is read only after a frame has run. The constructor also records live-camera changes in
 * switches, new camera first, for tests that check their order.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/Screen.h"
#include "platform/camera/TargetGroup.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

constexpr float EPS = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, float eps = EPS) {
    EXPECT_NEAR(actual.x, expected.x, eps) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, eps) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, eps) << actual << " vs " << expected;
}

// A main camera with a brain, and virtual cameras standing at given poses.
class CameraBrainTest : public test::EngineTest {
protected:
    CameraBrainTest() {
        SceneObject& object = manager.CreateObject("Main Camera");
        object.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
        camera = &object.AddComponent<Camera>();
        brain = &object.AddComponent<CameraBrain>();
        changes = brain->EventLiveCameraChanged.Subscribe(
            [this](VirtualCamera* to, VirtualCamera* from) { switches.emplace_back(to, from); });
    }

    VirtualCamera& Virtual(std::string name, int priority, Vector3 position, float fieldOfView = 60) {
        SceneObject& object = manager.CreateObject(std::move(name));
        object.GetTransform().SetPosition(position);
        VirtualCamera& virtualCamera = object.AddComponent<VirtualCamera>();
        virtualCamera.SetPriority(priority);
        virtualCamera.SetLens({fieldOfView, 5, false});
        return virtualCamera;
    }
    Vector3 CameraPosition() const { return camera->GetTransform().Position(); }

    SceneManager& manager = scenes;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> switches;
    // Declared last, so it is destroyed first, before the vector that the handler writes to.
    Disposable changes;
};

TEST_F(CameraBrainTest, TakesTheHighestPriorityAtOnceThenBlendsForExactlyTheBlendTime) {
    VirtualCamera& low = Virtual("Low", 10, {0, 0, 0}, 40);
    VirtualCamera& high = Virtual("High", 20, {10, 0, 0}, 80);
    // Created last, so that High wins by priority and not by being the newest.
    Virtual("Middle", 15, {-5, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
    EXPECT_FALSE(brain->IsBlending());  // the first camera is a cut
    ExpectNear(CameraPosition(), {10, 0, 0});
    EXPECT_EQ(camera->FieldOfView(), 80);

    int finished = 0;
    auto onFinished = brain->EventBlendFinished.Subscribe([&](VirtualCamera* to) {
        EXPECT_EQ(to, &low);
        ++finished;
    });
    low.SetPriority(30);
    Frames(1);  // the switch: still showing the old pose
    EXPECT_EQ(brain->ActiveVirtualCamera(), &low);
    EXPECT_TRUE(brain->IsBlending());
    ExpectNear(CameraPosition(), {10, 0, 0});

    // The default 2 s at 60 frames a second give 120 frames. The quotient is rounded because in
    // floating point it may land just below 120, and a cast alone would drop a frame. The switch
    // frame shows progress 0, so 60 more frames reach half way, 59 more leave the blend one frame
    // short, and the last one ends it.
    const int blendFrames =
        static_cast<int>(std::lround(CameraBlend::DEFAULT_DURATION / loop.FixedDeltaTime()));
    Frames(blendFrames / 2);
    ExpectNear(CameraPosition(), {5, 0, 0});  // ease-in-out is half way at half time
    EXPECT_NEAR(camera->FieldOfView(), 60, EPS);
    Frames(blendFrames / 2 - 1);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_GT(CameraPosition().x, 0.0f);
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {0, 0, 0});
    EXPECT_EQ(camera->FieldOfView(), 40);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(switches,
              (std::vector<std::pair<VirtualCamera*, VirtualCamera*>>{{&high, nullptr}, {&low, &high}}));
}

TEST_F(CameraBrainTest, CutsAndPerPairBlendsOverrideTheDefault) {
    VirtualCamera& a = Virtual("A", 10, {0, 0, 0});
    VirtualCamera& b = Virtual("B", 5, {4, 0, 0});
    VirtualCamera& c = Virtual("C", 1, {0, 8, 0});
    // Rules are looked up by object name and have a direction; ANY_CAMERA matches whichever camera
    // is being left.
    brain->SetBlend("A", "B", {BlendCurve::Linear, 0.5f});
    brain->SetBlend(CameraBrain::ANY_CAMERA, "C", CameraBlend::Cut());
    Frames(1);

    b.SetPriority(20);  // A → B: linear over 30 frames
    // One frame for the switch, then 15 of 30 linear frames: half of the way from 0 to 4.
    Frames(1 + 15);
    ExpectNear(CameraPosition(), {2, 0, 0});
    Frames(15);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {4, 0, 0});

    c.SetPriority(30);  // any → C: a cut, on the very frame of the change
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &c);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {0, 8, 0});

    // B is now the highest at 20, ahead of A's 10. The wildcard rule does not apply, as it names C
    // as the destination and not as the source.
    c.SetPriority(0);  // C → B: no rule for the pair, the default 2 s blend
    Frames(1);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->BlendFor(&c, &b), CameraBlend{});
    EXPECT_EQ(brain->BlendFor(&a, &b), (CameraBlend{BlendCurve::Linear, 0.5f}));
}

TEST_F(CameraBrainTest, EqualPrioritiesGoToTheLatestEnabledAndLosingTheLiveCameraFallsBack) {
    VirtualCamera& first = Virtual("First", 10, {1, 0, 0});
    VirtualCamera& second = Virtual("Second", 10, {2, 0, 0});
    brain->SetDefaultBlend(CameraBlend::Cut());
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &second);

    // Enabling again counts as the latest enabling, so First overtakes Second although it was
    // created earlier.
    first.SetEnabled(false);
    first.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &first);

    first.Object().Destroy();
    Frames(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &second);
    ExpectNear(CameraPosition(), {2, 0, 0});

    second.Object().SetActive(false);  // none left: the camera stays where it was
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    ExpectNear(CameraPosition(), {2, 0, 0});
    // Only the last entry is compared. Earlier ones still hold the pointer to the destroyed First,
    // which must not be followed.
    EXPECT_EQ(switches.back(), (std::pair<VirtualCamera*, VirtualCamera*>{nullptr, &second}));
}

TEST_F(CameraBrainTest, FollowsAndLooksAtTargetsWithOffsets) {
    SceneObject& target = manager.CreateObject("Target");
    target.GetTransform().SetPositionAndRotation({5, 0, 5}, Quaternion::Euler(0, 90, 0));
    VirtualCamera& follower = Virtual("Follower", 10, {});
    follower.Aim(&target);
    follower.SetFollowOffset({0, 2, -4});
    follower.SetLookAtOffset({0, 1, 0});

    struct Case {
        FollowOffsetSpace space;
        Vector3 expectedPosition;
    };
    // Turned 90° about y, the target's back (-z) points along world -x.
    for (const Case c :
         {Case{FollowOffsetSpace::World, {5, 2, 1}}, Case{FollowOffsetSpace::Target, {1, 2, 5}}}) {
        // World space adds the offset as it is: (5, 0, 5) + (0, 2, -4) = (5, 2, 1). Target space
        // turns it first, so (0, 2, -4) becomes (-4, 2, 0) and the camera stands at (1, 2, 5).
        // Either way it looks at the target plus the look-at offset, (5, 1, 5).
        follower.SetOffsetSpace(c.space);
        Frames(1);
        ExpectNear(CameraPosition(), c.expectedPosition);
        const Vector3 towardsLookPoint = (Vector3{5, 1, 5} - c.expectedPosition).Normalized();
        ExpectNear(camera->GetTransform().Forward(), towardsLookPoint);
    }

    // The loop ended in target space and the target keeps its 90° turn, so the offset is still
    // (-4, 2, 0).
    target.GetTransform().SetPosition({0, 0, 0});  // snaps without damping
    Frames(1);
    ExpectNear(CameraPosition(), {-4, 2, 0});
}

TEST_F(CameraBrainTest, DampingClosesMostOfTheGapInTheDampingTime) {
    SceneObject& target = manager.CreateObject("Target");
    VirtualCamera& follower = Virtual("Follower", 10, {});
    follower.SetFollowTarget(&target);
    follower.SetDamping(1, 0);
    // The first frame puts the camera on the target, so the gap of 10 opens only with the move
    // below.
    Frames(1);
    ExpectNear(CameraPosition(), {0, 0, 0});

    target.GetTransform().SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_GT(CameraPosition().x, 0.0f);
    EXPECT_LT(CameraPosition().x, 1.0f);
    Frames(59);  // one second in all
    // The gap shrinks by the factor exp(-3 t / damping time). After one frame the camera has moved
    // about 0.49, after 60 frames 10 × (1 - 0.0498) ≈ 9.5.
    EXPECT_NEAR(CameraPosition().x, 10 * (1 - std::exp(-3.0f)), 0.05f);
}

TEST_F(CameraBrainTest, TargetGroupOfTwoIsFramedInsideTheView) {
    SceneObject& groupObject = manager.CreateObject("Group");
    TargetGroup& group = groupObject.AddComponent<TargetGroup>();
    SceneObject& left = manager.CreateObject("Left");
    SceneObject& right = manager.CreateObject("Right");
    left.GetTransform().SetPosition({-3, 1, 10});
    right.GetTransform().SetPosition({3, 1, 10});
    group.AddMember(left, 1, 0.5f);
    group.AddMember(right, 1, 0.5f);
    // Equal weights put the centre midway; the radius is the 3 units to either member plus the
    // member's own 0.5.
    ExpectNear(group.Centre(), {0, 1, 10});
    EXPECT_NEAR(group.Sphere().radius, 3.5f, EPS);

    VirtualCamera& framing = Virtual("Framing", 10, {});
    framing.Aim(&groupObject);
    // The offset gives only a direction here, as the group would not fit at distance 1. With a
    // half field of view of 30° on a 1080 × 1920 screen, 3.5 units to the side need a distance of
    // about 3.5 / (0.577 × 0.5625) ≈ 10.8. An orthographic view does not shrink things with
    // distance, so its half height has to grow instead, to about 3.5 / 0.5625 ≈ 6.2.
    framing.SetFollowOffset({0, 0, -1});  // look at the group from its -z side

    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        framing.SetLens({60, 5, orthographic});
        Frames(1);
        ExpectNear(camera->GetTransform().Forward(), Vector3::Forward());
        float widest = 0;
        for (const SceneObject* member : {&left, &right}) {
            for (const float edge : {-0.5f, 0.5f}) {
                const Vector3 p =
                    camera->WorldToViewportPoint(member->GetTransform().Position() + Vector3{edge, 0, 0});
                EXPECT_GT(p.z, camera->NearClip());
                EXPECT_GT(p.x, 0.0f);
                EXPECT_LT(p.x, 1.0f);
                EXPECT_GT(p.y, 0.0f);
                EXPECT_LT(p.y, 1.0f);
                // The middle of the view is 0.5, so a value of 0.4 means 80% of the way to a side
                // edge.
                widest = std::max(widest, std::fabs(p.x - 0.5f));
            }
        }
        // Framed, not merely visible: the margin leaves only a little room at the sides.
        EXPECT_GT(widest, 0.4f);
    }

    // Weights pull the centre; a member left out by weight 0 no longer counts.
    group.AddMember(right, 3, 0.5f);
    // Adding a member again replaces its weight: (-3 × 1 + 3 × 3) / 4 = 1.5. Counting Right twice
    // would give 1.8.
    ExpectNear(group.Centre(), {1.5f, 1, 10});
    group.AddMember(left, 0, 0.5f);
    ExpectNear(group.Centre(), {3, 1, 10});
    EXPECT_NEAR(group.Sphere().radius, 0.5f, EPS);
}

}  // namespace
}  // namespace tidora
