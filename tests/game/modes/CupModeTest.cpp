#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/CupPlayer.h"
#include "app/MenuPlayer.h"
#include "app/RunRecorder.h"
#include "core/ui/ButtonWidget.h"
#include "core/ui/UIManager.h"
#include "data/StorageKeys.h"
#include "data/gamedata/GameDataModel.h"
#include "data/user/User.h"
#include "game/cup/CupController.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/level/GamePanel.h"
#include "game/level/HudButtonWidget.h"
#include "game/level/ProgressWidget.h"
#include "game/level/ScriptedAds.h"
#include "game/level/TidoraLevelInfo.h"
#include "game/modes/TetrisMode.h"
#include "game/ribbon/RibbonItems.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/result/ResultPanelData.h"
#include "gamecore/result/ResultWidgetData.h"
#include "gamecore/states/SessionArgs.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/log/Log.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"
#include "services/ads/IAds.h"
#include "support/TempPath.h"

namespace tidora {
namespace {

using OrderedJson = nlohmann::ordered_json;

// Ads that note each interstitial asked for with the cup on screen at that moment; none is shown,
// so every continuation runs at once.
class NotingAds : public test::ScriptedAds {
public:
    bool ShowInterstitial(const std::string& placement) override {
        const TetrisMode* shown = mode ? *mode : nullptr;
        requests.push_back(placement + "@" + std::to_string(shown ? shown->CurrentCupEntityIndex() : -1));
        return false;
    }
    TetrisMode** mode = nullptr;
    std::vector<std::string> requests;
};

// The real program, headless, on a copy of the shipped content whose first level is `fixture` (the
// shipped first level when empty). The menu player starts the level and goes through the result
// screen; the cups are played here with a scripted finger on the real input path: down on a ribbon
// item, pulled up into the grid, dragged and lifted.
class CupModeTest : public ::testing::Test {
protected:
    static constexpr Vector2 PULL_UP{8, 10};

    explicit CupModeTest(const std::string& fixture = "CupsLevel.json") {
        Log::SetConsoleEnabled(false);
        const char* env = std::getenv("TIDORA_ASSETS");
        const std::filesystem::path shipped = env ? env : "assets";
        std::filesystem::copy(shipped, content, std::filesystem::copy_options::recursive);
        if (!fixture.empty()) {
            std::filesystem::copy_file(std::filesystem::path(__FILE__).parent_path() / "fixtures" / fixture,
                                       content / "templates/levels/Level01.json",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        ads->mode = &mode;
        app = std::make_unique<Application>(Settings());
        recorder = std::make_unique<RunRecorder>(*app);
        player = std::make_unique<MenuPlayer>(*app, false);
        touches = std::make_unique<ScriptedTouchSource>(app->Input());
    }
    ~CupModeTest() override {
        Log::SetConsoleEnabled(true);
        std::filesystem::remove_all(content.parent_path());
    }

    ApplicationSettings Settings() const {
        ApplicationSettings settings;
        settings.assetsDir = content.string();
        settings.preferences = preferences;
        return settings;
    }

    // Starts the program and plays until the mode shows its first cup with the panel bound.
    void StartLevel() {
        app->Start();
        const auto shown = [&] {
            const auto loader = app->ProjectContainer().TryResolve<LevelLoader>();
            level = loader ? dynamic_cast<TidoraLevelInfo*>(loader->CurrentLevel()) : nullptr;
            mode = level ? dynamic_cast<TetrisMode*>(level->CurrentMode()) : nullptr;
            return mode && mode->CurrentCupController() && mode->GetGamePanel();
        };
        ASSERT_TRUE(app->Loop().RunUntil(shown, 60 * 60));
        // The level asks these ads from now on.
        app->ProjectContainer().Rebind<IAds>().FromInstance(std::static_pointer_cast<IAds>(ads));
        level->Inject(app->ProjectContainer());
        panel = mode->GetGamePanel();
        Settle();
    }

    void Run(int frames) { app->Loop().RunFrames(frames); }
    // Until the camera and the row have come to rest.
    void Settle() { Run(90); }
    void Play() {
        app->Loop().RunUntil([this] { return touches->IsIdle(); }, 600);
        Run(2);
    }

    CupController& Cup() const { return *mode->CurrentCupController(); }
    DiscreteGrid& Grid() const { return *Cup().Grid(); }
    RibbonItems& Ribbon() const { return *mode->Ribbon(); }
    DiscreteTransform* Item(const std::string& name) const {
        for (const ObjectRef<DiscreteTransform>& item : Cup().DiscreteTransforms()) {
            if (item && item->Name() == name) {
                return item.Get();
            }
        }
        return nullptr;
    }
    const DiscreteTransform* HolderOf(Vector3Int cell) const {
        const DiscreteGrid::DiscreteCell* found = Grid().CellAt(cell);
        return found ? found->discreteTransform.Get() : nullptr;
    }

    // Lifts the named item off the row and drags it until its first cube is at `cell`, then lets go.
    void Place(const std::string& name, Vector3Int cell) {
        DiscreteTransform* item = Item(name);
        ASSERT_NE(item, nullptr) << name;
        ASSERT_FALSE(item->IsInCup()) << name;
        const Vector2 at = CupPlayer::ScreenOf(*app, *item);
        touches->Press(at).MoveTo(at + PULL_UP);
        Play();
        ASSERT_TRUE(item->IsInCup()) << name << " was not lifted into the grid";
        touches->DragAlong({CupPlayer::FingerFor(Grid(), *item, cell)}, 6).Wait(12);
        Play();
        touches->Release();
        Play();
        Run(20);
        ASSERT_EQ(HolderOf(cell), item) << name;
    }

    // A tap on a shown HUD button, where the player sees it.
    void TapButton(HudButtonWidget* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->IsShowed()) << widget->Name();
        const UiRect* rect = widget->GetButtonWidget()->GetComponent<UiRect>();
        ASSERT_NE(rect, nullptr);
        panel->GetCanvas()->RebuildLayout();
        const auto corners = rect->WorldCorners();
        touches->Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        Play();
    }
    bool IsInteractable(HudButtonWidget* widget) const {
        return widget->GetButtonWidget()->Button()->IsInteractable();
    }

    float BarValue() const { return panel->GetProgressWidget()->CurrentProgressSlider()->Value(); }
    OrderedJson Events() const { return recorder->Report()["analytics_events"]; }
    int CountEvents(const std::string& name) const {
        const OrderedJson events = Events();
        return static_cast<int>(std::count_if(
            events.begin(), events.end(), [&](const OrderedJson& event) { return event["name"] == name; }));
    }
    int ModeAttempts() {
        return app->ProjectContainer()
            .Resolve<GameDataModel>()
            ->GetSublevelAttemptsItem(mode->ModeNode().Name())
            ->SublevelAttemptsCount;
    }
    int LevelAttempts() {
        return app->ProjectContainer().Resolve<GameDataModel>()->Data()->LevelAttemptsCount;
    }

    CaptureLogSink log;
    std::filesystem::path content = test::MakeTempFolder("tidora-cup-mode") / "assets";
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    std::shared_ptr<NotingAds> ads = std::make_shared<NotingAds>();
    // Made once the content is in place.
    std::unique_ptr<Application> app;
    std::unique_ptr<RunRecorder> recorder;
    std::unique_ptr<MenuPlayer> player;
    std::unique_ptr<ScriptedTouchSource> touches;
    TidoraLevelInfo* level = nullptr;
    TetrisMode* mode = nullptr;
    GamePanel* panel = nullptr;
};

TEST_F(CupModeTest, ThreeCupsFromThePassMarkThroughSendingBackAndMovingBackToTheFullLastCup) {
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    ASSERT_EQ(mode->ModeStepsCount(), 3);
    const auto cups = mode->CupControllers();
    EXPECT_EQ(mode->ModeStepIndex(), 1);
    EXPECT_TRUE(cups[0]->Object().IsActiveSelf());
    EXPECT_FALSE(cups[1]->Object().IsActiveSelf()) << "a cup is hidden until it is played";
    EXPECT_TRUE(Ribbon().Object().IsActiveSelf());
    EXPECT_EQ(Ribbon().StaticListItemForCup().size(), 5u);
    ASSERT_TRUE(panel->GetProgressWidget()->IsShowed());
    EXPECT_EQ(panel->GetProgressWidget()->MinSuccessProgressSlider()->Value(), 4);
    EXPECT_EQ(BarValue(), 0);
    EXPECT_EQ(ModeAttempts(), 1);

    // Cup 1 of 3: to its pass mark (4 of 5). Restart is offered from the first item in; the next
    // cup from the pass mark, never the next level.
    ASSERT_NO_FATAL_FAILURE(Place("A1", {0, 0, 3}));
    EXPECT_TRUE(panel->RestartCupWidget()->IsShowed());
    ASSERT_NO_FATAL_FAILURE(Place("A2", {1, 0, 3}));
    ASSERT_NO_FATAL_FAILURE(Place("A3", {2, 0, 3}));
    EXPECT_FALSE(panel->NextCupWidget()->IsShowed());
    ASSERT_NO_FATAL_FAILURE(Place("A4", {3, 0, 3}));
    EXPECT_EQ(Grid().DiscreteTransforms().size(), 4u);
    EXPECT_TRUE(panel->NextCupWidget()->IsShowed());
    EXPECT_FALSE(panel->NextLevelWidget()->IsShowed());
    EXPECT_FLOAT_EQ(BarValue(), 4);

    // Left by its button: the next cup comes after the delay, then the ad is asked for with it on
    // screen; the sub-level does not start again.
    TapButton(panel->NextCupWidget());
    EXPECT_TRUE(mode->IsLeavingCup());
    EXPECT_TRUE(Grid().DisableMovingItem);
    EXPECT_FALSE(panel->NextCupWidget()->IsShowed());
    EXPECT_FALSE(panel->RestartCupWidget()->IsShowed());
    Run(70);
    ASSERT_EQ(mode->CurrentCupEntityIndex(), 1);
    EXPECT_EQ(ads->requests, (std::vector<std::string>{"cup_finished@1"}));
    EXPECT_TRUE(cups[0]->Object().IsActiveSelf()) << "a cup left stays on the shelf";
    EXPECT_TRUE(cups[0]->BlackoutGlass()->IsActiveSelf()) << "and its glass is closed";
    for (const char* name : {"A1", "A2", "A3", "A4"}) {
        const auto& items = cups[0]->DiscreteTransforms();
        const auto found =
            std::find_if(items.begin(), items.end(), [&](const auto& item) { return item->Name() == name; });
        ASSERT_NE(found, items.end());
        EXPECT_TRUE((*found)->IsInCup()) << name << " stays in the cup left";
    }
    EXPECT_EQ(CountEvents("game_start_sublevel"), 1);
    EXPECT_EQ(Ribbon().StaticListItemForCup().size(), 4u) << "the row holds the second cup's items";
    Settle();
    ASSERT_TRUE(panel->GetProgressWidget()->IsShowed());
    EXPECT_EQ(BarValue(), 0);
    EXPECT_EQ(panel->GetProgressWidget()->MinSuccessProgressSlider()->Value(), 3);

    // Cup 2: an item sent back by two taps, then again by a drag to the bottom of the screen.
    ASSERT_NO_FATAL_FAILURE(Place("B1", {0, 0, 3}));
    DiscreteTransform* b1 = Item("B1");
    touches->Tap(CupPlayer::ScreenOf(*app, *b1)).Wait(10).Tap(CupPlayer::ScreenOf(*app, *b1));
    Play();
    Settle();
    EXPECT_FALSE(b1->IsInCup());
    EXPECT_EQ(HolderOf({0, 0, 3}), nullptr);
    EXPECT_TRUE(Grid().DiscreteTransforms().empty());
    {
        const Vector2 at = CupPlayer::ScreenOf(*app, *b1);
        touches->Press(at).MoveTo(at + PULL_UP);
        Play();
        ASSERT_TRUE(b1->IsInCup());
        const Screen& screen = app->GetEngine().GetScreen();
        touches->DragAlong({{at.x, screen.Height() * 0.02f}}, 6).Wait(6).Release();
        Play();
        Settle();
        EXPECT_FALSE(b1->IsInCup());
        EXPECT_TRUE(Grid().DiscreteTransforms().empty());
    }

    // To the pass mark (3 of 4), then a tall item on a tall item sticks out above the rim: the
    // move-back button comes and the next button cannot be pressed until it has sent it back.
    ASSERT_NO_FATAL_FAILURE(Place("B1", {0, 0, 3}));
    ASSERT_NO_FATAL_FAILURE(Place("B2", {1, 0, 3}));
    ASSERT_NO_FATAL_FAILURE(Place("Tall1", {3, 0, 0}));
    ASSERT_TRUE(panel->NextCupWidget()->IsShowed());
    EXPECT_TRUE(IsInteractable(panel->NextCupWidget()));
    DiscreteTransform* tall2 = Item("Tall2");
    {
        const Vector2 at = CupPlayer::ScreenOf(*app, *tall2);
        touches->Press(at).MoveTo(at + PULL_UP);
        Play();
        ASSERT_TRUE(tall2->IsInCup());
        touches->DragAlong({CupPlayer::FingerFor(Grid(), *tall2, {3, 3, 0})}, 6).Wait(12).Release();
        Play();
        Run(20);
    }
    EXPECT_EQ(HolderOf({3, 3, 0}), tall2) << "on top of the other";
    EXPECT_TRUE(tall2->IsOverHeight());
    EXPECT_TRUE(Cup().CeilingCup()->IsActiveSelf());
    ASSERT_TRUE(panel->MoveBackItemsWidget()->IsShowed());
    EXPECT_FALSE(IsInteractable(panel->NextCupWidget()));
    EXPECT_EQ(mode->CurrentCupEntityIndex(), 1) << "a full count with an item sticking out does not leave";
    TapButton(panel->MoveBackItemsWidget());
    Settle();
    EXPECT_FALSE(tall2->IsInCup());
    EXPECT_EQ(HolderOf({3, 3, 0}), nullptr);
    EXPECT_EQ(HolderOf({3, 0, 0}), Item("Tall1"));
    EXPECT_FALSE(panel->MoveBackItemsWidget()->IsShowed());
    EXPECT_FALSE(Cup().CeilingCup()->IsActiveSelf());
    EXPECT_TRUE(IsInteractable(panel->NextCupWidget()));

    // Every item in: the cup is left by itself after the delay, the ad asked for with cup 3 on screen.
    ASSERT_NO_FATAL_FAILURE(Place("Tall2", {2, 0, 0}));
    EXPECT_TRUE(mode->IsLeavingCup());
    EXPECT_TRUE(Ribbon().DisableMovingItem);
    Run(70);
    ASSERT_EQ(mode->CurrentCupEntityIndex(), 2);
    EXPECT_EQ(ads->requests, (std::vector<std::string>{"cup_finished@1", "cup_finished@2"}));
    EXPECT_FALSE(Ribbon().DisableMovingItem) << "the next cup can be played";
    Settle();

    // The last cup (pass mark 5 of 7) offers the next level, not the next cup. The player leaves at
    // 6, and the 7th item still goes in during the delay: the ending runs once.
    const std::vector<std::string> names = {"C1", "C2", "C3", "C4", "C5", "C6"};
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(Place(names[i], {static_cast<int>(i % 4), 0, static_cast<int>(3 - i / 4)}));
    }
    EXPECT_TRUE(panel->NextLevelWidget()->IsShowed());
    EXPECT_FALSE(panel->NextCupWidget()->IsShowed());
    TapButton(panel->NextLevelWidget());
    EXPECT_FALSE(Grid().DisableMovingItem) << "moving goes on during the delay after the next-level button";
    ASSERT_NO_FATAL_FAILURE(Place("C7", {2, 0, 2}));
    EXPECT_EQ(Grid().DiscreteTransforms().size(), 7u);
    const auto ui = app->ProjectContainer().Resolve<UIManager>();
    ASSERT_TRUE(app->Loop().RunUntil([&] { return ui->IsShow<ResultPanel>(); }, 120));
    Run(90);
    EXPECT_EQ(CountEvents("game_complete_sublevel"), 1);
    // The result screen shows the last cup's counts, not totals over the cups.
    ResultPanel* result = ui->TryGetPanel<ResultPanel>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->Data() && result->Data()->Args);
    const auto progress = result->Data()->Args->GetWidgetArgs<ResultProgressWidgetData>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->CurrentProgress, 7);
    EXPECT_EQ(progress->MaxProgress, 7);
    EXPECT_EQ(progress->SuccessProgress, 5);

    // The result screen is left through its controls (by the menu player); the "win_screen" ad
    // follows, then the level is complete and stored.
    ASSERT_TRUE(app->Loop().RunUntil([&] { return player->LevelsCompleted() == 1; }, 60 * 30));
    EXPECT_EQ(ads->requests.back(), "win_screen@2");
    EXPECT_EQ(std::count(ads->requests.begin(), ads->requests.end(), "win_screen@2"), 1);
    const OrderedJson events = Events();
    const auto complete = std::find_if(events.begin(), events.end(), [](const OrderedJson& event) {
        return event["name"] == "game_complete_sublevel";
    });
    ASSERT_NE(complete, events.end());
    EXPECT_EQ(complete->at("parameters")[0], OrderedJson::array({"sublevel_number", 1}));
    EXPECT_EQ(complete->at("parameters")[1], OrderedJson::array({"sublevel_name", "TetrisMode"}));
    EXPECT_EQ(complete->at("parameters")[2], OrderedJson::array({"attempts_count", 1}));
    EXPECT_EQ(ModeAttempts(), 0) << "counted up at the start, down at the completion";
    EXPECT_EQ(LevelAttempts(), 1);
    const auto stored =
        OrderedJson::parse(recorder->Report()["saved_documents"][StorageKeys::USER].get<std::string>());
    EXPECT_EQ(stored["CurrentLevelIndex"]["Value"], 1);
    EXPECT_TRUE(cups[2]->Object().IsActiveSelf()) << "the cups stay on screen, filled";
    EXPECT_FALSE(Ribbon().Object().IsActiveSelf());
}

TEST_F(CupModeTest, ARestartPutsTheCupsItemsBackAndCountsANewAttempt) {
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    ASSERT_NO_FATAL_FAILURE(Place("A1", {0, 0, 3}));
    ASSERT_NO_FATAL_FAILURE(Place("A2", {1, 0, 3}));
    EXPECT_FLOAT_EQ(BarValue(), 2);
    ASSERT_EQ(CountEvents("game_start_sublevel"), 1);
    const int levelAttempts = LevelAttempts();
    EXPECT_EQ(ModeAttempts(), 1);

    TapButton(panel->RestartCupWidget());
    EXPECT_EQ(ads->requests, (std::vector<std::string>{"restart_level@0"}));
    EXPECT_EQ(ModeAttempts(), 2);
    EXPECT_EQ(LevelAttempts(), levelAttempts + 1);
    EXPECT_EQ(CountEvents("game_start_sublevel"), 2);
    Settle();
    EXPECT_TRUE(Grid().DiscreteTransforms().empty());
    EXPECT_EQ(HolderOf({0, 0, 3}), nullptr);
    EXPECT_EQ(HolderOf({1, 0, 3}), nullptr);
    EXPECT_FALSE(Item("A1")->IsInCup());
    EXPECT_FALSE(Item("A2")->IsInCup());
    EXPECT_EQ(Ribbon().ItemsForCup().size(), 5u);
    EXPECT_FLOAT_EQ(BarValue(), 0);
    EXPECT_FALSE(panel->RestartCupWidget()->IsShowed());

    // The cup plays on after the restart.
    ASSERT_NO_FATAL_FAILURE(Place("A2", {2, 0, 2}));
    EXPECT_FLOAT_EQ(BarValue(), 1);
}

// The shipped first level: one cup of one-cube items.
class OneCupModeTest : public CupModeTest {
protected:
    OneCupModeTest() : CupModeTest("") {}
};

TEST_F(OneCupModeTest, ThePassMarkOffersTheNextLevelAndAFullCupGoesStraightToTheResultScreen) {
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    ASSERT_EQ(mode->ModeStepsCount(), 1);
    const int movable = Cup().FullAmountObjectsCount();
    const int pass = Cup().ValueIncompleteFulling();
    ASSERT_GT(pass, 0);
    ASSERT_LT(pass, movable);
    CupPlayer cups(*app, *touches);
    const Disposable playing = app->Loop().EveryUpdate([&] { cups.OnFrame(); });
    ASSERT_TRUE(app->Loop().RunUntil([&] { return Cup().IsFullingIncompleted(); }, 60 * 60));
    EXPECT_EQ(Grid().DiscreteTransforms().size(), static_cast<size_t>(pass));
    EXPECT_TRUE(panel->NextLevelWidget()->IsShowed());
    EXPECT_FALSE(panel->NextCupWidget()->IsShowed());

    const auto ui = app->ProjectContainer().Resolve<UIManager>();
    ASSERT_TRUE(app->Loop().RunUntil([&] { return mode->IsLeavingCup(); }, 60 * 60));
    EXPECT_EQ(static_cast<int>(Grid().DiscreteTransforms().size()), movable);
    EXPECT_TRUE(Grid().DisableMovingItem);
    Run(55);
    EXPECT_FALSE(ui->IsShow<ResultPanel>()) << "not before the delay";
    EXPECT_TRUE(app->Loop().RunUntil([&] { return ui->IsShow<ResultPanel>(); }, 60));
    EXPECT_TRUE(ads->requests.empty()) << "one cup asks for no cup_finished ad";
    ASSERT_TRUE(app->Loop().RunUntil([&] { return player->LevelsCompleted() == 1; }, 60 * 30));
    EXPECT_EQ(ads->requests, (std::vector<std::string>{"win_screen@0"}));
    EXPECT_EQ(CountEvents("game_complete_sublevel"), 1);
}

}  // namespace
}  // namespace tidora
