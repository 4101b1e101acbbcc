#include <cmath>
#include <numbers>

#include "platform/ui/Image.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiTestSupport.h"

namespace tidora {
namespace {

using test::UiTest;

constexpr float QUARTER = std::numbers::pi_v<float> / 2;

// A pendulum standing on the bottom centre of a 1080 × 1920 canvas, 40 × 400, its pivot at its
// foot (540, 200), leaning a quarter turn to the left; a 60 × 60 tip sits on its top end.
class UiRotationTest : public UiTest {
protected:
    UiRotationTest() {
        pendulum.Object().AddComponent<Image>();
        tip.Object().AddComponent<Image>();
        pendulum.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
        canvas.RebuildLayout();
    }

    Canvas& canvas = MakeCanvas();
    UiRect& pendulum = Pinned(canvas.Object(), "Pendulum", {0.5f, 0}, {40, 400}, {0, 200});
    UiRect& tip = Pinned(pendulum.Object(), "Tip", {0.5f, 1}, {60, 60});
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

TEST_F(UiRotationTest, ATurnedRectangleTurnsAboutItsPivotAndTakesItsChildrenAlong) {
    EXPECT_NEAR(pendulum.SurfaceAngle(), QUARTER, 1e-5f);
    ExpectNear(pendulum.SurfacePivot(), {540, 200});
    EXPECT_BOX_NEAR(pendulum.SurfaceBox(), (UiBox{520, 200, 40, 400}), 0.01f);  // before the turn
    // The top end now points left: the tip's pivot (its top centre) lies 400 to the left.
    EXPECT_NEAR(tip.SurfaceAngle(), QUARTER, 1e-5f);
    ExpectNear(tip.SurfacePivot(), {140, 200});

    const std::array<Vector3, 4> corners = pendulum.WorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, {540, 180});  // lower-left, turned
    ExpectNear({corners[2].x, corners[2].y}, {140, 220});  // upper-right, turned

    // Conversions go both ways through the turn.
    Vector2 screen, local;
    ASSERT_TRUE(pendulum.LocalToScreenPoint({0, 100}, screen));
    ExpectNear(screen, {440, 200});
    ASSERT_TRUE(pendulum.ScreenPointToLocal({440, 210}, local));
    ExpectNear(local, {10, 100});
}

TEST_F(UiRotationTest, TouchesFindTheTurnedShapeNotWhereItStoodUpright) {
    UiEventSystem events{scenes};
    const Image* bar = pendulum.Object().GetComponent<Image>();
    const Image* head = tip.Object().GetComponent<Image>();
    EXPECT_EQ(events.HitTest({300, 205}).graphic, bar);
    EXPECT_EQ(events.HitTest({170, 225}).graphic, head);  // the tip now sticks out to the right
    for (const Vector2 upright : {Vector2{540, 400}, Vector2{540, 590}, Vector2{530, 230}}) {
        EXPECT_EQ(events.HitTest(upright).graphic, nullptr) << upright.x << "," << upright.y;
        EXPECT_FALSE(pendulum.ContainsScreenPoint(upright));
    }
    EXPECT_TRUE(pendulum.ContainsScreenPoint({500, 200}));
    EXPECT_TRUE(pendulum.ContainsScreenPoint({145, 215}));
}

TEST_F(UiRotationTest, TheDrawListCarriesEachTurnWithItsPivot) {
    // An upright sibling keeps no turn.
    Pinned(canvas.Object(), "Upright", {0, 0}, {10, 10}).Object().AddComponent<Image>();
    UiDrawList list;
    BuildUiDrawList(scenes, list);
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_NEAR(list.commands[0].rotation, QUARTER, 1e-5f);
    ExpectNear(list.commands[0].pivot, {540, 200});
    EXPECT_BOX_NEAR(list.commands[0].box, (UiBox{520, 200, 40, 400}), 0.01f);
    EXPECT_NEAR(list.commands[1].rotation, QUARTER, 1e-5f);
    ExpectNear(list.commands[1].pivot, {140, 200});
    EXPECT_BOX_NEAR(list.commands[1].box, (UiBox{110, 140, 60, 60}), 0.01f);
    EXPECT_EQ(list.commands[2].rotation, 0.0f);
}

}  // namespace
}  // namespace tidora
