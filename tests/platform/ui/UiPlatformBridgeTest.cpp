/*
 * Drives the UI from both ends: scripted finger touches that must reach either a button or the
 * world, and a world-space canvas hit through a scene camera. The touch source feeds the shared
 * input, the claimer links that input to the UI event system, and stepping the loop plays the
 * script out.
 */
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/input/FingerInput.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiCameraProjection.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/UiTouchClaimer.h"

namespace tidora {
namespace {

class UiPlatformBridgeTest : public test::UiTest {
protected:
    ScriptedTouchSource touches{input};
    UiEventSystem events{scenes};
    UiTouchClaimer claimer{events, input};
};

TEST_F(UiPlatformBridgeTest, ScriptedTapsReachTheButtonOrTheWorldNeverBoth) {
    Canvas& canvas = MakeCanvas();
    // The pivot sits at the bottom centre, (540, 100), so the button covers x 340 to 740 and y 100
    // to 260. The tap at (540, 180) lands inside it and the press at (540, 1500) far above it.
    UiRect& rect = Pinned(canvas.Object(), "Play", {0.5f, 0}, {400, 160}, {0, 100});
    rect.Object().AddComponent<UiShape>();
    int clicks = 0;
    auto click = rect.Object().AddComponent<Button>().EventClick.Subscribe([&] { ++clicks; });
    std::vector<bool> worldSawOverUi;
    auto world = input.EventFingerDown.Subscribe(
        [&](const Finger& f) { worldSawOverUi.push_back(f.StartedOverUi()); });

    touches.Tap({540, 180}).Wait(1).Press({540, 1500}).DragAlong({{540, 1400}}, 2).Release();
    loop.RunUntil([&] { return touches.IsIdle(); }, 20);
    Frames(1);

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldSawOverUi, (std::vector<bool>{true, false})) << "the world hears of both, flagged";
}

TEST_F(UiPlatformBridgeTest, AWorldCanvasIsHitThroughASceneCamera) {
    SceneObject& eye = scenes.CreateObject("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    UiCameraProjection projection(camera);

    Canvas& canvas = MakeCanvas("Label");
    canvas.SetRenderMode(CanvasRenderMode::World);
    canvas.SetCamera(&projection);
    canvas.GetTransform().SetPosition({0, 0, 10});
    // At this scale the 200-unit square spans 2 world units, x from -1 to 1, so the point at x =
    // 1.5 misses it.
    canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    canvas.GetComponent<UiRect>()->SetSizeDelta({200, 200});
    canvas.Object().AddComponent<Image>();

    const Vector2 centre = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_TRUE(events.IsOverUi(centre));
    const Vector2 beside = camera.WorldToScreenPoint({1.5f, 0, 10});
    EXPECT_FALSE(events.IsOverUi(beside));

    eye.GetTransform().SetEulerAngles({0, 180, 0});  // turned away
    EXPECT_FALSE(events.IsOverUi(centre));
}

}  // namespace
}  // namespace tidora
