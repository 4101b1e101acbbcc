#include <gtest/gtest.h>

#include <vector>

#include "app/Application.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"

namespace tidora {
namespace {

// In the running application a touch reaches a UI button before the world, and only the UI.
TEST(AppTouchTest, TheUiTakesAFingerBeforeTheWorld) {
    Log::SetConsoleEnabled(false);
    ApplicationSettings settings;
    settings.startScene.useVantrelLoadings = false;
    settings.preferences = std::make_shared<MemoryPreferences>();
    Application app(std::move(settings));
    app.Start();
    ASSERT_TRUE(app.Loop().RunUntil([&] { return app.IsStartupFinished(); }, 600));

    SceneObject& root = app.Scenes().CreateObject("HudCanvas");
    // Above the game's own panels (the menu is up once start-up has finished).
    root.AddComponent<Canvas>().SetSortOrder(1000);
    UiRect& rect = root.CreateChild("Play").AddComponent<UiRect>();
    rect.Pin({0.5f, 0.0f}, {400, 160}, {0, 100});
    rect.Object().AddComponent<UiShape>();
    int clicks = 0;
    auto click = rect.Object().AddComponent<Button>().EventClick.Subscribe([&] { ++clicks; });
    std::vector<bool> worldSawOverUi;
    auto world = app.Input().EventFingerDown.Subscribe(
        [&](const Finger& finger) { worldSawOverUi.push_back(finger.StartedOverUi()); });

    // The default screen is the 1080 x 1920 reference, so canvas units are pixels.
    ScriptedTouchSource touches(app.Input());
    touches.Tap({540, 180}).Wait(1).Tap({540, 960});
    app.Loop().RunUntil([&] { return touches.IsIdle(); }, 20);
    app.Loop().RunFrames(1);

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldSawOverUi, (std::vector<bool>{true, false}));
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace tidora
