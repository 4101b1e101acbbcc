#include "core/ui/UIScreenSafeArea.h"

#include <gtest/gtest.h>

#include "core/ui/DeviceChange.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTestSupport.h"

namespace tidora {
namespace {

class UIScreenSafeAreaTest : public test::UiTest {
protected:
    // A canvas matched by width at the 1080 × 1920 reference and a full-screen rectangle fitted
    // to the safe area.
    UIScreenSafeArea& Fitted(bool left = true, bool right = true, bool up = true, bool bottom = true) {
        Canvas& canvas = MakeCanvas();
        canvas.Object().AddComponent<UiRect>();
        UiRect& rect = Stretched(canvas.Object(), "SafeArea");
        m_rect = &rect;
        rect.Object().SetActive(false);  // the sides are set before it is created, as content does
        UIScreenSafeArea& fitter = rect.Object().AddComponent<UIScreenSafeArea>();
        fitter.SetSides(left, right, up, bottom);
        rect.Object().SetActive(true);
        return fitter;
    }
    UiRect& Rect() const { return *m_rect; }

private:
    UiRect* m_rect = nullptr;
};

TEST_F(UIScreenSafeAreaTest, OffsetsAreTheSafeAreaMarginsInCanvasUnits) {
    struct Case {
        const char* name;
        Vector2 screen;
        UiBox safe;
        Vector2 offsetMin, offsetMax;
    };
    // 1080 × 2340 is taller than the reference: matched by width the canvas is 1080 × 2340 units,
    // so a 102 px margin is 102 units (not 102 / 2340 × 1920 = 83.7, which would reach into the
    // notch). 720 × 1280 scales by 2/3: 60 px are 90 units.
    const Case cases[] = {
        {"whole screen", {1080, 1920}, {0, 0, 1080, 1920}, {0, 0}, {0, 0}},
        {"notch and home bar", {1080, 2340}, {0, 102, 1080, 2340 - 102 - 132}, {0, 102}, {0, -132}},
        {"smaller phone", {720, 1280}, {30, 60, 720 - 30 - 30, 1280 - 60 - 90}, {45, 90}, {-45, -135}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.SetSize(c.screen, c.safe);
        Fitted();
        EXPECT_NEAR(Rect().OffsetMin().x, c.offsetMin.x, 1e-3f);
        EXPECT_NEAR(Rect().OffsetMin().y, c.offsetMin.y, 1e-3f);
        EXPECT_NEAR(Rect().OffsetMax().x, c.offsetMax.x, 1e-3f);
        EXPECT_NEAR(Rect().OffsetMax().y, c.offsetMax.y, 1e-3f);
    }
}

TEST_F(UIScreenSafeAreaTest, ASwitchedOffSideKeepsItsEdgeOnTheNotch) {
    screen.SetSize({2340, 1080}, {132, 0, 2340 - 132 - 132, 1080 - 63});  // landscape, notch left
    Fitted(/*left*/ false, /*right*/ true, /*up*/ false, /*bottom*/ true);
    EXPECT_EQ(Rect().OffsetMin().x, 0) << "left side off";
    EXPECT_GT(-Rect().OffsetMax().x, 0) << "right side on";
    EXPECT_GT(Rect().OffsetMin().y, -1e-6f);
    EXPECT_EQ(Rect().OffsetMax().y, 0) << "top side off";
}

TEST_F(UIScreenSafeAreaTest, RefitsOnDeviceChangeOnlyWhileEnabled) {
    UIScreenSafeArea& fitter = Fitted();
    EXPECT_EQ(Rect().OffsetMin().y, 0);

    screen.SetSize({1080, 2340}, {0, 102, 1080, 2340 - 102});
    EXPECT_EQ(Rect().OffsetMin().y, 0) << "the screen alone does not refit it";
    DeviceChange::OnResolutionChange.Raise(screen.Size());
    EXPECT_NEAR(Rect().OffsetMin().y, 102, 1e-3f);

    fitter.SetEnabled(false);
    screen.SetSize({1080, 1920});
    DeviceChange::OnOrientationChange.Raise(ScreenOrientation::Portrait);
    EXPECT_NEAR(Rect().OffsetMin().y, 102, 1e-3f) << "disabled: not refitted";

    fitter.SetEnabled(true);
    DeviceChange::OnOrientationChange.Raise(ScreenOrientation::Portrait);
    EXPECT_EQ(Rect().OffsetMin().y, 0);
}

TEST_F(UIScreenSafeAreaTest, WithoutCanvasItDoesNothing) {
    SceneObject& loose = scenes.CreateObject("Loose");
    UiRect& rect = loose.AddComponent<UiRect>();
    rect.SetOffsetMin({5, 5});
    loose.AddComponent<UIScreenSafeArea>().Resize();
    EXPECT_EQ(rect.OffsetMin(), (Vector2{5, 5}));
}

}  // namespace
}  // namespace tidora
