#include <gtest/gtest.h>

#include "data/rewards/FlyItemToUI.h"
#include "platform/camera/Camera.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// A camera at the origin looking down +z; the item 10 units in front of it flies 4 units to the
// right, its curve bowed one unit across the flight (no random spread: [1, 1] and [0, 0]).
class FlyItemToUITest : public test::EngineTest {
protected:
    FlyItemToUITest() {
        camera = &scenes.CreateObject("Camera").AddComponent<Camera>();
        SceneObject& object = scenes.CreateObject("Gift");
        object.GetTransform().SetPosition({0, 0, 10});
        item = &object.AddComponent<FlyItemToUI>();
    }
    void Fly() {
        item->ShowFlyAnimation(*camera, {4, 0, 10}, {1, 0, 1, 0}, 0.5f, 1.0f, [this](FlyItemToUI& flown) {
            ++finished;
            EXPECT_EQ(&flown, item);
        });
    }
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }

    Camera* camera = nullptr;
    FlyItemToUI* item = nullptr;
    int finished = 0;
};

TEST_F(FlyItemToUITest, FliesAlongTheBowedCurveAfterItsDelayAndReportsArrivalOnce) {
    Fly();
    ExpectNear(item->ControlPoint(), {2, 1, 10});
    Frames(30);
    ExpectNear(item->GetTransform().Position(), {0, 0, 10});
    Frames(30);  // half the flight: a quarter of each end and half the control point
    ExpectNear(item->GetTransform().Position(), {2, 0.5f, 10});
    EXPECT_EQ(finished, 0);
    Frames(30);
    ExpectNear(item->GetTransform().Position(), {4, 0, 10});
    EXPECT_EQ(finished, 1);
    Frames(30);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(item->IsFlying());
}

TEST_F(FlyItemToUITest, AnItemDestroyedOnTheWayStillReportsOnce) {
    Fly();
    Frames(45);
    item->Object().Destroy();
    Frames(60);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace tidora
