#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/DeveloperPopups.h"
#include "app/PopupWatch.h"
#include "core/ui/ConfirmPopupPanel.h"
#include "core/ui/UIManager.h"
#include "platform/camera/Camera.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/scene/Layers.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace tidora {
namespace {

// The running application has its UI manager: a confirm popup from content shows over the game
// scene and a tap on its button closes it.
TEST(AppPopupTest, ConfirmPopupShowsOverTheGameAndItsButtonClosesIt) {
    Log::SetConsoleEnabled(false);
    CaptureLogSink log;
    ApplicationSettings settings;
    settings.startScene.useVantrelLoadings = false;
    settings.preferences = std::make_shared<MemoryPreferences>();
    Application app(std::move(settings));
    const Disposable popup = ShowPopupAfterStartup(app, "confirm");
    app.Start();
    const auto ui = app.ProjectContainer().TryResolve<UIManager>();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(app.Loop().RunUntil([&] { return ui->IsShow<ConfirmPopupPanel>(); }, 900));

    auto* panel = app.Scenes().FindComponent<ConfirmPopupPanel>();
    ASSERT_NE(panel, nullptr);
    // The manager comes from its template: its UI camera reaches the panels it shows, and layers
    // come from the layer template.
    ASSERT_NE(ui->UiCamera(), nullptr);
    EXPECT_EQ(ui->UiCamera()->RenderType(), CameraRenderType::Overlay);
    EXPECT_EQ(panel->UiCamera(), ui->UiCamera());
    ASSERT_NE(panel->GetCanvas(), nullptr);
    EXPECT_EQ(panel->GetCanvas()->Object().Name(), "PanelLayer_5");
    EXPECT_EQ(panel->GetCanvas()->Object().Layer(), Layers::UI);
    EXPECT_FLOAT_EQ(panel->GetCanvas()->Scaler().matchWidthOrHeight, 0.5f);
    Button* button = panel->GetComponentInChildren<Button>();
    ASSERT_NE(button, nullptr);
    for (Canvas* canvas : app.Scenes().FindComponents<Canvas>()) {
        canvas->RebuildLayout();
    }
    const auto corners = button->GetComponent<UiRect>()->WorldCorners();
    const Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};

    ScriptedTouchSource touches(app.Input());
    touches.Tap(centre);
    ASSERT_TRUE(app.Loop().RunUntil([&] { return !ui->IsShow<ConfirmPopupPanel>(); }, 300));
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u) << (log.Lines().empty() ? "" : log.Lines().front().text);
    Log::SetConsoleEnabled(true);
}

// What a browser page hears of the popup: that it shows, where its button is (a tap there closes
// it), and that it has gone.
TEST(AppPopupTest, PopupWatchReportsTheShownPopupsButtonWhereATapClosesIt) {
    Log::SetConsoleEnabled(false);
    ApplicationSettings settings;
    settings.startScene.useVantrelLoadings = false;
    settings.preferences = std::make_shared<MemoryPreferences>();
    Application app(std::move(settings));
    std::vector<std::string> events;
    std::string button;
    const Disposable watch = WatchPopups(app, [&](std::string_view what, std::string_view detail) {
        events.emplace_back(what);
        if (what == "popup-button") {
            button = detail;
        }
    });
    const Disposable popup = ShowPopupAfterStartup(app, "confirm");
    app.Start();
    // A second after it shows, its opening has settled.
    ASSERT_TRUE(app.Loop().RunUntil([&] { return !events.empty() && events.front() == "popup-shown"; }, 900));
    app.Loop().RunFrames(60);
    ASSERT_FALSE(button.empty());
    std::istringstream position(button);
    Vector2 centre;
    ASSERT_TRUE(position >> centre.x >> centre.y) << button;

    ScriptedTouchSource touches(app.Input());
    touches.Tap(centre);
    ASSERT_TRUE(app.Loop().RunUntil([&] { return events.back() == "popup-closed"; }, 300));
    EXPECT_EQ(std::count(events.begin(), events.end(), "popup-shown"), 1);
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace tidora
