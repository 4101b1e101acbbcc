#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/MenuPlayer.h"
#include "core/ui/UIManager.h"
#include "game/level/CamerasManager.h"
#include "game/level/CustomResultLevelWidget.h"
#include "game/level/GamePanel.h"
#include "game/level/HudButtonWidget.h"
#include "game/level/ProgressWidget.h"
#include "game/level/ScriptedMode.h"
#include "game/level/TutorFinger.h"
#include "gamecore/loading/LevelLoader.h"
#include "platform/log/Log.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGraphic.h"
#include "support/TempPath.h"

namespace tidora {
namespace {

using test::ScriptedMode;

// The real program on a copy of the shipped content whose first level is the fixture HUD level: a
// mode that skips itself, then a cup mode that plays two seconds. The game panel is shown by the
// level at the first sub-level start, frames after the modes asked for it.
class GamePanelInGameTest : public ::testing::Test {
protected:
    GamePanelInGameTest() {
        Log::SetConsoleEnabled(false);
        ScriptedMode::Journal = &journal;
        const char* env = std::getenv("TIDORA_ASSETS");
        const std::filesystem::path shipped = env ? env : "assets";
        std::filesystem::copy(shipped, content, std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(std::filesystem::path(__FILE__).parent_path() / "fixtures/HudLevel.json",
                                   content / "templates/levels/Level01.json",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ~GamePanelInGameTest() override {
        ScriptedMode::Journal = nullptr;
        Log::SetConsoleEnabled(true);
        std::filesystem::remove_all(content.parent_path());
    }

    ApplicationSettings Settings() const {
        ApplicationSettings settings;
        settings.assetsDir = content.string();
        settings.preferences = std::make_shared<MemoryPreferences>();
        return settings;
    }

    CaptureLogSink log;
    std::vector<std::string> journal;
    std::filesystem::path content = test::MakeTempFolder("tidora-hud-level") / "assets";
};

TEST_F(GamePanelInGameTest, AModeGetsTheLatePanelOnceAndTheHudCountsOnlyPlayedSublevels) {
    Application application(Settings());
    ScriptedMode::RegisterType(application.Types(), application.Components());
    MenuPlayer player(application);
    application.Start();
    const auto setupDone = [&] {
        return std::find(journal.begin(), journal.end(), "setup CupsMode") != journal.end();
    };
    ASSERT_TRUE(application.Loop().RunUntil(setupDone, 60 * 60)) << ::testing::PrintToString(journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"show LunchboxMode", "hide LunchboxMode", "show CupsMode",
                                                 "setup CupsMode"}))
        << "the panel came after the modes were shown; the skipped mode stopped waiting for it";

    const auto ui = application.ProjectContainer().TryResolve<UIManager>();
    ASSERT_NE(ui, nullptr);
    GamePanel* panel = ui->TryGetPanel<GamePanel>();
    ASSERT_NE(panel, nullptr);
    SceneObject* cups = panel->Manager().FindObject("GameRoot/LevelRoot/HudLevel/Modes/CupsMode");
    ASSERT_NE(cups, nullptr);
    EXPECT_EQ(cups->GetComponent<ScriptedMode>()->SetupPanel(), panel);
    EXPECT_EQ(cups->GetComponent<ScriptedMode>()->SetupCount(), 1);

    // Every widget of the shipped HUD the cup mode binds is there; the level widget says level 1,
    // sub-level 1: the skipped mode is not counted.
    for (HudButtonWidget* button : {panel->NextCupWidget(), panel->NextLevelWidget(),
                                    panel->MoveBackItemsWidget(), panel->RestartCupWidget()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->GetButtonWidget(), nullptr) << button->Name();
        EXPECT_FALSE(button->IsShowed()) << button->Name();
    }
    ASSERT_NE(panel->GetProgressWidget(), nullptr);
    EXPECT_NE(panel->GetProgressWidget()->CurrentProgressSlider(), nullptr);
    EXPECT_NE(panel->GetProgressWidget()->MinSuccessProgressSlider(), nullptr);
    EXPECT_NE(panel->RotateObjectTutorFinger(), nullptr);
    EXPECT_NE(panel->ConfettiFx(), nullptr);
    ASSERT_NE(panel->LevelWidget(), nullptr);
    EXPECT_TRUE(panel->LevelWidget()->IsShowed());
    ASSERT_NE(panel->LevelWidget()->Label(), nullptr);
    EXPECT_EQ(panel->LevelWidget()->Label()->GetText(), "1-1");

    // The scene lent its level loader to the application and its camera service to the level.
    EXPECT_NE(application.ProjectContainer().TryResolve<LevelLoader>(), nullptr);
    ASSERT_NE(cups->GetComponent<ScriptedMode>()->GetCamerasManager(), nullptr);
    EXPECT_NE(cups->GetComponent<ScriptedMode>()->GetCamerasManager()->GameCamera(), nullptr);

    // The bar: shown, its pass mark is hidden when it is the end; an update slides the fill only.
    ProgressWidget& progress = *panel->GetProgressWidget();
    panel->ShowProgressWidget(std::make_shared<ProgressCupWidgetData>(2, 5, 5));
    EXPECT_FALSE(progress.MinSuccessProgressSlider()->Object().IsActiveSelf());
    panel->ShowProgressWidget(std::make_shared<ProgressCupWidgetData>(2, 4, 5));
    EXPECT_FALSE(progress.MinSuccessProgressSlider()->Object().IsActiveSelf()) << "an update keeps the mark";
    progress.HideWidget(true);
    panel->ShowProgressWidget(std::make_shared<ProgressCupWidgetData>(2, 4, 5));
    EXPECT_TRUE(progress.MinSuccessProgressSlider()->Object().IsActiveSelf());
    EXPECT_EQ(progress.MinSuccessProgressSlider()->Value(), 4);
    EXPECT_EQ(progress.CurrentProgressSlider()->Value(), 2);
    panel->ShowProgressWidget(std::make_shared<ProgressCupWidgetData>(4, 4, 5));
    EXPECT_EQ(progress.CurrentProgressSlider()->Value(), 2) << "slides, does not jump";
    application.Loop().RunFrames(20);
    EXPECT_FLOAT_EQ(progress.CurrentProgressSlider()->Value(), 4);

    // A mode button raises its click only while shown; while items must be moved back the next
    // buttons cannot be pressed.
    HudButtonWidget& nextCup = *panel->NextCupWidget();
    int clicks = 0;
    Disposable listening = nextCup.EventClicked.Subscribe([&] { ++clicks; });
    nextCup.GetButtonWidget()->Button()->EventClick.Raise();
    EXPECT_EQ(clicks, 0);
    nextCup.ShowWidget(nullptr, true);
    nextCup.GetButtonWidget()->Button()->EventClick.Raise();
    EXPECT_EQ(clicks, 1);
    panel->ShowMoveBackItemWidget();
    EXPECT_TRUE(panel->MoveBackItemsWidget()->IsShowed());
    EXPECT_FALSE(nextCup.GetButtonWidget()->Button()->IsInteractable());
    panel->HideMoveBackItemWidget();
    EXPECT_FALSE(panel->MoveBackItemsWidget()->IsShowed());
    EXPECT_TRUE(nextCup.GetButtonWidget()->Button()->IsInteractable());
    panel->ShowNextLevelWidget();
    EXPECT_FALSE(nextCup.IsShowed()) << "the next level button takes the next cup's place";
    nextCup.GetButtonWidget()->Button()->EventClick.Raise();
    EXPECT_EQ(clicks, 1);
    panel->HideButtons();
    EXPECT_FALSE(panel->NextLevelWidget()->IsShowed());

    // The cup mode completes; the level is complete, the panel goes with the level, the menu is up.
    ASSERT_TRUE(application.Loop().RunUntil(
        [&] { return player.LevelsCompleted() >= 1 && player.IsAtMenu(); }, 60 * 60));
    EXPECT_EQ(ui->TryGetPanel<GamePanel>(), nullptr);
    for (const LogLine& line : log.Lines()) {
        EXPECT_NE(line.severity, LogSeverity::Error) << line.text;
    }
}

}  // namespace
}  // namespace tidora
