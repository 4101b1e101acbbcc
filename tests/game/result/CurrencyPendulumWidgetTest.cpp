/*
 * Drives the result screen's currency pendulum from show to payout inside a headless game,
 * checking the cursor's swing, the choice of sector, the coins credited and the way the screen
 * ends. The base fixture brings the game to its menu, opens the result panel over it, and
 * instantiates the widget through a child container whose haptics, result data and level result
 * the tests can read back. Each test then shows an offer, advances the loop by frames, presses
 * controls and compares the user's coins before and after. Derived fixtures change one input of
 * that start-up: the ads, the curtain sprites or a test parameter. Start must have succeeded
 * before a helper touches the widget, because the pointer is null until then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "core/ui/TransactPanel.h"
#include "core/ui/UI3DObject.h"
#include "core/ui/UIManager.h"
#include "data/StorageKeys.h"
#include "data/rewards/CoinsPanel.h"
#include "data/user/User.h"
#include "game/level/GameConfig.h"
#include "game/result/CurrencyPendulumConfig.h"
#include "game/result/CurrencyPendulumWidget.h"
#include "gamecore/menu/CustomMenuPanel.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/result/ResultScreenData.h"
#include "gamecore/states/GameStateInterfaces.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/types/JsonContext.h"
#include "platform/types/TypeInfo.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ads/OrvelAdsSimulationConfig.h"
#include "services/ads/OrvelAdsSimulator.h"

namespace tidora {
namespace {

using AdsRewardCase = OrvelAdsSimulationConfig::AdsRewardCase;
using Section = CurrencyPendulumConfig::PendulumSection;

constexpr const char* WIDGET_KEY = "5dafd47c5f1f4a20a0e30cd47b20e315";
constexpr int FRAMES_PER_SECOND = 60;

// Stands in for the level behind the result screen. Only restarts are counted, which is enough to
// tell that the replay control reached the ILevelResult bound in the widget's container.
class CountingLevelResult : public ILevelResult {
public:
    void OnLevelComplete() override {}
    void OnLevelRestart() override { ++restarts; }
    void OnLevelFail() override {}
    int restarts = 0;
};

// Keeps the callbacks of the last rewarded request, so a test plays the outcomes a real network
// may send in any order.
class ScriptedAds : public OrvelAdsSimulator {
public:
    ScriptedAds() : OrvelAdsSimulator(std::make_shared<OrvelAdsSimulationConfig>(), nullptr, nullptr) {}
    void TryShowRewardedVideo(std::function<void()> onClosed, std::function<void()> onFinishedSuccess,
                              std::function<void(const std::string&)> onError,
                              const std::string& placementName) override {
        // Nothing is forwarded to the base simulator and no callback runs here, so a request stays
        // open until the test calls one itself. A new request overwrites the callbacks of the one
        // before. Until the first request they are empty, and calling an empty std::function
        // throws, so a test should check the request count first.
        ++requests;
        closed = std::move(onClosed);
        success = std::move(onFinishedSuccess);
        error = std::move(onError);
        placement = placementName;
    }
    std::function<void()> closed, success;
    std::function<void(const std::string&)> error;
    std::string placement;
    int requests = 0;
};

// The game headless at its menu, with the shipped widget instantiated under the menu panel's
// canvas, and the result panel shown over it with a session of no records (its own coins widget
// stays out): the widget's end hides that panel by its class, not the panel it sits under. The widget's
// container is a child of the application's, with haptics that record, the result screen's
// model and a level result that counts restarts (and, when asked, ads that are scripted).
class CurrencyPendulumWidgetTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one gets its own empty in-memory
    // preferences and saved coins do not carry over. Console logging is off for the fixture's
    // lifetime and the destructor turns it back on.
    CurrencyPendulumWidgetTest() {
        Log::SetConsoleEnabled(false);
        ApplicationSettings settings;
        settings.preferences = std::make_shared<MemoryPreferences>();
        app = std::make_unique<Application>(settings);
    }
    ~CurrencyPendulumWidgetTest() override { Log::SetConsoleEnabled(true); }

    // Only passes on to Start, so that a derived fixture can replace this step and choose the ads
    // or set beforeInstantiate first. Such an override calls Start itself and not this method as
    // well, or the application would be started twice.
    void SetUp() override { Start(nullptr); }

    // Builds the scene in a fixed order: menu, result panel, hook, container, widget. A failed
    // ASSERT returns from here at once, and because this runs within SetUp, GoogleTest then skips
    // the test body instead of running it with a null widget.
    void Start(std::shared_ptr<IAds> ads) {
        app->Start();
        // Waits for the coins panel as well as the menu, since later tests read its flights and
        // its displayed count. The manager is looked up anew on each check because it may not be
        // bound in the first frames. The limit is 3600 frames, a minute of game time.
        ASSERT_TRUE(app->Loop().RunUntil(
            [&] {
                const auto manager = app->ProjectContainer().TryResolve<UIManager>();
                const CoinsPanel* coins = manager ? manager->TryGetPanel<CoinsPanel>() : nullptr;
                return manager && manager->IsShow<CustomMenuPanel>() && coins &&
                       coins->State() == PanelState::Show;
            },
            60 * FRAMES_PER_SECOND))
            << "the menu with its coins panel";
        DependencyContainer& project = app->ProjectContainer();
        ui = project.Resolve<UIManager>();
        user = project.Resolve<User>();
        simulation = project.Resolve<OrvelAdsSimulationConfig>();
        config = project.TryResolve<CurrencyPendulumConfig>();
        ASSERT_NE(config, nullptr) << "the shipped tuning is bound from the game-core module's configs";
        menu = ui->TryGetPanel<CustomMenuPanel>();
        ui->ShowPanel<ResultPanel>(std::make_shared<ResultPanelData>(std::make_shared<SessionArgs>()));
        ASSERT_TRUE(app->Loop().RunUntil([&] { return ui->IsShow<ResultPanel>(); }, 5 * FRAMES_PER_SECOND));

        if (beforeInstantiate) {
            beforeInstantiate();
        }
        // The bindings have to be in place and the container built before the template is
        // instantiated with it. The bound objects are the fixture's own, so what the widget
        // records or changes in them is what the tests read.
        container = project.CreateChild();
        container->Bind<IHaptics>().FromInstance(haptics);
        container->Bind<ResultScreenData>().FromInstance(resultData);
        container->Bind<ILevelResult>().FromInstance(levelResult);
        // With no ads given, IAds is left to the parent container, whose simulator follows the
        // OrvelAdsSimulationConfig kept in simulation. That is how a test steers a video's outcome
        // without scripting it.
        if (ads) {
            container->Bind<IAds>().FromInstance(ads);
        }
        container->Build();

        const std::shared_ptr<AssetLoad> load = app->Assets().LoadByKey(WIDGET_KEY);
        // The load finishes only as the loop runs, so the template is instantiated after IsDone
        // and not straight after LoadByKey.
        ASSERT_TRUE(app->Loop().RunUntil([&] { return load->IsDone(); }, 60));
        SceneObject* safeArea = menu->Object().FindChild("SafeArea");
        ASSERT_NE(safeArea, nullptr);
        SceneObject* instance = app->Assets().InstantiateTemplate(*load, safeArea, *container);
        ASSERT_NE(instance, nullptr);
        widget = instance->GetComponent<CurrencyPendulumWidget>();
        ASSERT_NE(widget, nullptr);
    }

    void TearDown() override {
        widget = nullptr;
        app.reset();
    }

    void Frames(int count) { app->Loop().RunFrames(count); }
    // Returns whether the condition came true within max frames, 600 by default. Wrapped in
    // ASSERT_TRUE, a state that is never reached fails the test instead of hanging it.
    bool FramesUntil(const std::function<bool()>& condition, int max = 10 * FRAMES_PER_SECOND) {
        return app->Loop().RunUntil(condition, max);
    }

    static std::shared_ptr<MoneyProfitData> Record(int multiplier, bool isWin, double profit) {
        auto data = std::make_shared<MoneyProfitData>();
        data->Multiplier = multiplier;
        data->IsWin = isWin;
        data->SoftMoneyProfit = profit;
        return data;
    }
    // Clicks without first asking whether the control is shown or interactable, so that tests can
    // also try the presses that must be ignored.
    static void Press(ButtonWidget* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->Button(), nullptr);
        control->Button()->Click();
    }
    // Both halves matter: a press leaves the control in place but not interactable, so being shown
    // is not enough to tell that the offer can be taken.
    bool YesUsable() const {
        const ButtonWidget* yes = widget->YesButton();
        return yes->IsShowed() && yes->Button()->IsInteractable();
    }
    // Shows the shipped offer of 100 coins and runs until its yes control is revealed.
    void ShowOffer() {
        // The control is revealed about a second after the show, so the limit of 120 frames leaves
        // a margin. When this returns the cursor has made about one pass and stands near the far
        // end of its path.
        widget->ForceShow();
        ASSERT_TRUE(FramesUntil([&] { return YesUsable(); }, 2 * FRAMES_PER_SECOND));
    }
    static std::string TextOf(const SceneObject& root, const char* path) {
        const SceneObject* object = root.FindChild(path);
        const Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // Whether the result panel has been asked to hide; the menu the widget sits under stays.
    bool ResultPanelHiding() const {
        // A panel that is already gone counts as hiding, as do the running and the finished hide,
        // so the answer stays true however many frames pass after the hide was asked for.
        const ResultPanel* panel = ui->TryGetPanel<ResultPanel>();
        return panel == nullptr || panel->State() == PanelState::Hiding || panel->State() == PanelState::Hide;
    }

    std::unique_ptr<Application> app;
    std::shared_ptr<UIManager> ui;
    std::shared_ptr<User> user;
    std::shared_ptr<OrvelAdsSimulationConfig> simulation;
    std::shared_ptr<CurrencyPendulumConfig> config;
    CustomMenuPanel* menu = nullptr;
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::shared_ptr<ResultScreenData> resultData = std::make_shared<ResultScreenData>();
    std::shared_ptr<CountingLevelResult> levelResult = std::make_shared<CountingLevelResult>();
    std::unique_ptr<DependencyContainer> container;
    // Not owned here: it is a component of the object instantiated under the menu's safe area.
    // TearDown clears it before it destroys the application.
    CurrencyPendulumWidget* widget = nullptr;
    // Runs once the game is at its menu, before the widget is made.
    std::function<void()> beforeInstantiate;
};

TEST_F(CurrencyPendulumWidgetTest, AWonOfferSwingsTheCursorOverTheSectorsAndRevealsItsControlsInTurn) {
    ASSERT_EQ(config->Sections().size(), 3u);
    widget->ForceShow();
    ASSERT_TRUE(widget->IsShowed());
    const SceneObject& root = widget->Object();
    EXPECT_EQ(TextOf(root, "Profit/Amount"), "100");
    EXPECT_EQ(TextOf(root, "NoThanks/Button/Label"), "No, thanks: 100");
    // A won record shows the Multiplier branch and hides NoMultiplier. The lost-level test expects
    // the reverse.
    EXPECT_TRUE(root.FindChild("Multiplier")->IsActiveSelf());
    EXPECT_FALSE(root.FindChild("NoMultiplier")->IsActiveSelf());

    // Sorted from the middle outwards, each sector starting where the one before it ends.
    const auto& sorted = widget->SortedSections();
    ASSERT_TRUE(sorted.has_value());
    ASSERT_EQ(sorted->size(), 3u);
    EXPECT_EQ((*sorted)[0].Multiple, 5);
    EXPECT_FLOAT_EQ((*sorted)[1].MinPowerRatio, (*sorted)[0].MaxAngle);
    EXPECT_FLOAT_EQ((*sorted)[2].MinPowerRatio, (*sorted)[1].MaxAngle);

    // Nine waypoints in the cursor's frame; the pivot and the reference hang below the middle one.
    ASSERT_EQ(widget->Points().size(), 9u);
    const Vector3 middle = widget->Points()[4];
    EXPECT_EQ(middle, (Vector3{0, 30, 0})) << "the waypoints' parent's offset is added";
    EXPECT_EQ(widget->MiddleDownArrowPoint(),
              middle + Vector3::Down() * config->ArrowPointAroundRotateDownOffset());
    EXPECT_EQ(widget->MiddleDownSectionRefPoint(),
              middle + Vector3::Down() * config->SectionRefPointDownOffset());
    EXPECT_EQ(widget->CursorPosition(), widget->Points().front()) << "the swing starts at the first waypoint";

    // One pass takes a second; the next one comes back.
    Frames(FRAMES_PER_SECOND / 2);
    const Vector3 halfway = widget->CursorPosition();
    EXPECT_NEAR(halfway.x, 0, 1) << "in-out easing is symmetric: half way in time is the middle";
    Frames(FRAMES_PER_SECOND / 2);
    EXPECT_NEAR(widget->CursorPosition().x, widget->Points().back().x, 1e-3);
    Frames(FRAMES_PER_SECOND);
    EXPECT_NEAR(widget->CursorPosition().x, widget->Points().front().x, 1e-3);
    // The cursor leans away from the pivot: at the left end it leans left (a counter-clockwise turn).
    const float lean = widget->Object().FindChild("Arc/Cursor")->GetTransform().LocalEulerAngles().z;
    // Adding 360 before fmod folds a negative angle into the 0 to 360 range, so 20 stays 20 while
    // -20 becomes 340. A lean to the wrong side therefore lands above 270 and fails the upper
    // bound on the next line.
    EXPECT_GT(std::fmod(lean + 360.0f, 360.0f), 10.0f);
    EXPECT_LT(std::fmod(lean + 360.0f, 360.0f), 90.0f);

    // The yes control appeared after a second, titled with the sector's multiplier; the decline
    // control follows after the configured 2.5 s.
    EXPECT_TRUE(YesUsable());
    EXPECT_EQ(TextOf(root, "Multiplier/Yes/Button/Title"), "x" + std::to_string(widget->Multiplier()));
    EXPECT_EQ(TextOf(root, "Multiplier/Yes/Button/Profit"), std::to_string(100 * widget->Multiplier()));
    EXPECT_FALSE(widget->NoThanksButton()->IsShowed());
    // 120 frames have run since the show. These 31 bring the total to 151, one past the 150 at
    // which the decline control is due.
    Frames(FRAMES_PER_SECOND / 2 + 1);
    EXPECT_TRUE(widget->NoThanksButton()->IsShowed());

    // The hide takes effect within the call: the checks below run no frame first, and the sorted
    // sectors are dropped along with the swing.
    widget->ForceHide();
    EXPECT_FALSE(widget->IsShowed());
    EXPECT_FALSE(widget->IsSwinging());
    EXPECT_FALSE(widget->SortedSections().has_value());
}

// An angle in degrees from straight up, positive to the right, and the multiple expected there.
// The expectation may depend on the case before it, so the order of the list is part of the test.
struct AngleCase {
    float degrees;
    int multiple;
};

// The sector for a cursor at each angle in turn (the last one found stays past every sector),
// for the sections given in and out of order.
TEST_F(CurrencyPendulumWidgetTest, TheSectorIsChosenByTheCursorsAngleFromTheReferencePoint) {
    const std::vector<std::vector<Section>> configurations = {
        {{10, Color::White(), 5, 0}, {30, Color::White(), 3, 0}, {90, Color::White(), 2, 0}},
        {{90, Color::White(), 2, 0}, {10, Color::White(), 5, 0}, {30, Color::White(), 3, 0}},
    };
    // With limits of 10, 30 and 90 degrees, 5 falls in the first sector, 20 in the second and 60
    // in the third. 120 is past them all and keeps the previous answer, which is why it gives 2
    // after 60 but 5 after 5. The sign does not count: -20 gives 3 just as 20 does.
    const std::vector<AngleCase> cases = {{5, 5}, {20, 3},  {60, 2},  {120, 2},
                                          {5, 5}, {120, 5}, {-20, 3}, {0, 5}};
    for (const std::vector<Section>& sections : configurations) {
        // Names the configuration in a failure message by its first limit, 10 for the ordered list
        // and 90 for the shuffled one.
        SCOPED_TRACE(sections.front().MaxAngle);
        // The sections are written into the shared config first. The hide then empties the sorted
        // list of the previous round, and SetupSectors builds it again from the new values.
        config->m_sections = sections;
        widget->ForceHide();
        widget->SetupSectors();
        ASSERT_EQ(widget->SortedSections()->size(), 3u);
        // The third sector after sorting is the one up to 90 degrees, and it starts at 30, where
        // the second ends. That holds for the shuffled list too, which shows that the limits are
        // chained after the sort.
        EXPECT_FLOAT_EQ((*widget->SortedSections())[2].MinPowerRatio, 30);
        const Vector3 reference = widget->MiddleDownSectionRefPoint();
        for (const AngleCase& c : cases) {
            const float radians = c.degrees / 57.29578f;
            // Sine goes to x and cosine to y because the angle is measured from up and not from
            // the x axis. At 20 degrees the cursor lies about 171 to the right of the reference
            // point and 470 above it.
            const Vector3 cursor = reference + Vector3{std::sin(radians), std::cos(radians), 0} * 500.0f;
            const Section* section = widget->GetPendulumSection(cursor);
            ASSERT_NE(section, nullptr);
            EXPECT_EQ(section->Multiple, c.multiple) << c.degrees << " degrees";
        }
    }
    EXPECT_FLOAT_EQ(CurrencyPendulumWidget::AngleFromUp({0, 0}), 0) << "too short to tell";
}

TEST_F(CurrencyPendulumWidgetTest, EveryChangeOfSectorGivesOneLightPulseOverAFullSwing) {
    widget->ForceShow();
    // Drops whatever the show itself may have recorded, so that only pulses from the counted
    // frames are compared.
    haptics->Clear();
    int changes = 0;
    int last = widget->Multiplier();
    std::vector<int> seen;
    // There and back again: 2 × 60 frames, plus the frame the swing starts on.
    for (int frame = 0; frame < 2 * FRAMES_PER_SECOND + 1; ++frame) {
        Frames(1);
        if (widget->Multiplier() != last) {
            ++changes;
            last = widget->Multiplier();
            seen.push_back(last);
        }
    }
    // The first 2 is a change as well, from the value held before the swing's first frame. The far
    // end adds nothing because the cursor turns back inside the same x2 sector, so the two passes
    // make nine changes and nine pulses.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 5, 3, 2, 3, 5, 3, 2})) << "the middle is crossed twice";
    EXPECT_EQ(haptics->Count(HapticPulse::LightImpact), static_cast<size_t>(changes));
    EXPECT_EQ(haptics->Pulses().size(), static_cast<size_t>(changes));

    // Switched off, the same swing is felt not at all; the sectors still change.
    haptics->Clear();
    haptics->SetEnabled(false);
    Frames(FRAMES_PER_SECOND);
    EXPECT_TRUE(haptics->Pulses().empty());
}

TEST_F(CurrencyPendulumWidgetTest,
       AWatchedVideoCreditsTheFrozenSectorsMultipleOnceThenTheCurtainEndsThePanel) {
    // Starts from a count other than zero so that the reset by a watched video can be seen.
    resultData->Data()->ProfitMultiplierTryIndex = 2;
    ShowOffer();
    // The outer sector is x2, so the cursor has to come some way back from the far end. It gets to
    // x3 before the 2.5 s mark, which means the press comes before the decline control is
    // revealed, and the last check of this test relies on that.
    ASSERT_TRUE(FramesUntil([&] { return widget->Multiplier() == 3; })) << "the cursor reaches a x3 sector";
    const double before = user->CoinsCount();
    const Vector3 frozen = widget->CursorPosition();
    Press(widget->YesButton());
    EXPECT_FALSE(widget->IsSwinging());
    EXPECT_FALSE(widget->YesButton()->Button()->IsInteractable()) << "a second press is ignored";
    Press(widget->YesButton());

    auto* coins = ui->TryGetPanel<CoinsPanel>();
    bool flew = false;
    ASSERT_TRUE(FramesUntil([&] {
        // Remembers any flight seen on the way, because a single look at the count could miss one
        // that had not begun or had already landed.
        flew = flew || coins->FlightsInProgress() > 0;
        return widget->IsReceived();
    }));
    EXPECT_EQ(user->CoinsCount(), before + 300) << "100 times the sector's 3, not the record's 2";
    EXPECT_EQ(resultData->Data()->ProfitMultiplierTryIndex, 0);
    EXPECT_EQ(widget->CursorPosition(), frozen);

    ASSERT_TRUE(
        FramesUntil([&] { return ui->TryGetPanel<TransactPanel>() != nullptr; }, 5 * FRAMES_PER_SECOND))
        << "the curtain closes once the coins have landed";
    EXPECT_TRUE(flew);
    EXPECT_EQ(coins->ShowedCoins(), user->CoinsCount());
    EXPECT_FALSE(ResultPanelHiding()) << "the panel waits for the curtain";
    // The curtain needs a second to close; the two extra frames allow for the steps before and
    // after it.
    ASSERT_TRUE(FramesUntil([&] { return ResultPanelHiding(); }, FRAMES_PER_SECOND + 2));
    EXPECT_EQ(menu->State(), PanelState::Show) << "the panel the widget sits under is not the one hidden";
    EXPECT_EQ(user->CoinsCount(), before + 300) << "never twice";
    EXPECT_FALSE(widget->NoThanksButton()->IsShowed()) << "the decline control's reveal was stopped";
}

TEST_F(CurrencyPendulumWidgetTest, DecliningCreditsThePlainAmountCountsTheDeclineAndStopsTheSwing) {
    ShowOffer();
    ASSERT_TRUE(FramesUntil([&] { return widget->NoThanksButton()->IsShowed(); }, 3 * FRAMES_PER_SECOND));
    const double before = user->CoinsCount();
    auto* coins = ui->TryGetPanel<CoinsPanel>();
    Press(widget->NoThanksButton());
    // No frame runs between the press and this check: the credit, the count of declines and the
    // save all happen within the click, and only the coins' flight waits for the next frame.
    EXPECT_EQ(user->CoinsCount(), before + 100);
    EXPECT_EQ(resultData->Data()->ProfitMultiplierTryIndex, 1);
    EXPECT_FALSE(widget->IsSwinging());
    const std::string stored = app->Preferences().GetString(StorageKeys::USER, "");
    // The cast to int avoids the six decimals std::to_string gives a double. For a total of 100
    // the text looked for is "Value": 100.0, as the save writes it.
    EXPECT_NE(stored.find("\"Value\": " + std::to_string(static_cast<int>(before + 100)) + ".0"),
              std::string::npos)
        << "the player is saved with the coins: " << stored;
    Frames(1);
    EXPECT_GT(coins->FlightsInProgress(), 0u) << "the plain amount flies from the decline control";

    Press(widget->NoThanksButton());
    Press(widget->YesButton());
    // The coins land after about 2.3 s and the curtain takes 1 s more.
    Frames(4 * FRAMES_PER_SECOND);
    EXPECT_EQ(user->CoinsCount(), before + 100);
    EXPECT_EQ(resultData->Data()->ProfitMultiplierTryIndex, 1);
    EXPECT_TRUE(ResultPanelHiding());
}

TEST_F(CurrencyPendulumWidgetTest, DecliningWhileTheVideoRunsCreditsOnceAndTheVideosRewardIsDropped) {
    ShowOffer();
    ASSERT_TRUE(FramesUntil([&] { return widget->NoThanksButton()->IsShowed(); }, 3 * FRAMES_PER_SECOND));
    const double before = user->CoinsCount();
    Press(widget->YesButton());
    // Two frames let the video get under way, so the decline falls between the request and its
    // outcome.
    Frames(2);
    Press(widget->NoThanksButton());
    EXPECT_EQ(user->CoinsCount(), before + 100);
    const auto simulator =
        std::dynamic_pointer_cast<OrvelAdsSimulator>(app->ProjectContainer().Resolve<IAds>());
    ASSERT_NE(simulator, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return !simulator->IsRewardShowing(); }, FRAMES_PER_SECOND));
    // The video is over by now; three more seconds give its reward report time to arrive. If it
    // were accepted, the coins would rise above the plain 100 and the count would go back to 0.
    Frames(3 * FRAMES_PER_SECOND);
    EXPECT_EQ(user->CoinsCount(), before + 100);
    EXPECT_EQ(resultData->Data()->ProfitMultiplierTryIndex, 1)
        << "the finished video does not reset the count";
    EXPECT_FALSE(widget->IsSwinging());
}

struct GiveBackCase {
    const char* name;
    AdsRewardCase rewardCase;
};

// A video closed early or not available puts the offer back: the cursor swings again from the
// first waypoint, the control is usable, nothing is credited, and a later video still pays.
class PendulumGiveBackTest : public CurrencyPendulumWidgetTest,
                             public ::testing::WithParamInterface<GiveBackCase> {};

TEST_P(PendulumGiveBackTest, TheOfferComesBackAndALaterVideoStillPays) {
    simulation->SetRewardCase(GetParam().rewardCase);
    ShowOffer();
    const double before = user->CoinsCount();
    // Moves the cursor on from the far end, so finding it exactly on the first waypoint afterwards
    // can only come from a new swing and not from one that was resumed.
    Frames(10);
    Press(widget->YesButton());
    ASSERT_TRUE(FramesUntil([&] { return widget->IsSwinging(); }, FRAMES_PER_SECOND));
    EXPECT_EQ(widget->CursorPosition(), widget->Points().front());
    EXPECT_TRUE(YesUsable());
    Frames(FRAMES_PER_SECOND);
    EXPECT_EQ(user->CoinsCount(), before);
    EXPECT_FALSE(widget->IsReceived());

    simulation->SetRewardCase(AdsRewardCase::RewardWatched);
    Press(widget->YesButton());
    ASSERT_TRUE(FramesUntil([&] { return widget->IsReceived(); }, FRAMES_PER_SECOND));
    // The multiplier can be read after the reward because the cursor stays frozen from the press
    // on, so it is still the one that was paid.
    EXPECT_EQ(user->CoinsCount(), before + 100 * widget->Multiplier());
}

// The name of each case becomes the suffix of its test, so it has to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PendulumGiveBackTest,
                         ::testing::Values(GiveBackCase{"CloseReward", AdsRewardCase::CloseReward},
                                           GiveBackCase{"NoInternet", AdsRewardCase::NoInternet}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoOfferCase {
    const char* name;
    int multiplier;
    double profit;
};

// A multiplier of 1 has nothing to multiply, and a profit of 0 has nothing to pay. Either one
// alone is enough for the widget not to appear, even for a won level.
class PendulumNoOfferTest : public CurrencyPendulumWidgetTest,
                            public ::testing::WithParamInterface<NoOfferCase> {};

TEST_P(PendulumNoOfferTest, ARecordWithoutAnOfferHidesAtOnceAndCreditsNothing) {
    const double before = user->CoinsCount();
    widget->ShowWidget(Record(GetParam().multiplier, true, GetParam().profit), false);
    EXPECT_FALSE(widget->IsShowed());
    EXPECT_FALSE(widget->IsSwinging());
    // Waits past the reveal delay of 2.5 s, so a reveal, swing or credit that was merely postponed
    // would be noticed.
    Frames(4 * FRAMES_PER_SECOND);
    EXPECT_EQ(user->CoinsCount(), before);
    EXPECT_TRUE(haptics->Pulses().empty());
    EXPECT_FALSE(ResultPanelHiding());
}

INSTANTIATE_TEST_SUITE_P(Cases, PendulumNoOfferTest,
                         ::testing::Values(NoOfferCase{"MultiplierOne", 1, 100},
                                           NoOfferCase{"NoCoins", 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrencyPendulumWidgetTest, ALostLevelOffersTheReplayAndTheDecline) {
    widget->ShowWidget(Record(2, false, 40), false);
    const SceneObject& root = widget->Object();
    EXPECT_FALSE(root.FindChild("Multiplier")->IsActiveSelf());
    EXPECT_TRUE(root.FindChild("NoMultiplier")->IsActiveSelf());
    ButtonWidget* replay = root.FindChild("NoMultiplier/Replay")->GetComponent<ButtonWidget>();
    ASSERT_TRUE(FramesUntil([&] { return widget->NoThanksButton()->IsShowed(); }, 3 * FRAMES_PER_SECOND));
    EXPECT_TRUE(replay->IsShowed());
    Press(replay);
    EXPECT_EQ(levelResult->restarts, 1);
    // Taken after the replay press. The decline below still pays its 40, so asking for a replay
    // does not use up the offer.
    const double before = user->CoinsCount();
    Press(widget->NoThanksButton());
    EXPECT_EQ(user->CoinsCount(), before + 40);
    widget->OnNoMultiplierContinueClicked();
    EXPECT_EQ(user->CoinsCount(), before + 40) << "credited already";

    // The continue control credits the plain amount too, once.
    widget->ForceHide();
    widget->ShowWidget(Record(2, false, 40), false);
    widget->OnNoMultiplierContinueClicked();
    widget->OnNoMultiplierContinueClicked();
    EXPECT_EQ(user->CoinsCount(), before + 80);
}

// A gold model named by the content is loaded into the 3D holder on show and cleared on hide.
TEST_F(CurrencyPendulumWidgetTest, TheGoldModelIsPlacedInItsHolderWhileShown) {
    constexpr const char* MODEL_KEY = "f1d0000000000000000000000000a001";  // any template with meshes
    const TypeInfo* type = app->Types().Find<CurrencyPendulumWidget>();
    ASSERT_NE(type, nullptr);
    JsonContext context(app->Types());
    // Sets the field by its registered name, the way content would, since the reference is
    // normally filled from the template's data and not from code.
    ASSERT_TRUE(
        type->ReadField(static_cast<void*>(widget), "m_smallGoldModelReference", Json(MODEL_KEY), context));
    UI3DObject* holder = widget->Object().FindChild("Profit/Gold")->GetComponent<UI3DObject>();
    ASSERT_NE(holder, nullptr);

    widget->ForceShow();
    ASSERT_TRUE(FramesUntil([&] { return holder->Model() != nullptr; }, FRAMES_PER_SECOND));
    EXPECT_EQ(holder->Model()->Parent(), &holder->Object());
    EXPECT_EQ(holder->Object().Children().size(), 1u);

    widget->ForceHide();
    Frames(1);
    EXPECT_TRUE(holder->Object().Children().empty());
    // Shown and hidden before the model arrives: nothing is left in the holder.
    widget->ForceShow();
    widget->ForceHide();
    // Thirty frames give the load begun by the cancelled show time to finish, so a model delivered
    // late would be found in the holder.
    Frames(30);
    EXPECT_TRUE(holder->Object().Children().empty());
}

// The curtain that ends the result screen wears one of the game's transition sprites, on the
// image of each of its direct children.
class PendulumCurtainTest : public CurrencyPendulumWidgetTest {
protected:
    void SetUp() override {
        // Set through the hook because the sprites must be in the config before the widget is
        // created. The base SetUp would leave no room between start-up and instantiation.
        beforeInstantiate = [this] {
            app->ProjectContainer().Resolve<GameConfig>()->m_transactPanelSprites = {"Curtain.Fruit",
                                                                                     "Curtain.Milk"};
        };
        Start(nullptr);
    }
};

TEST_F(PendulumCurtainTest, TheCurtainShownAlreadyGetsARandomSpriteOfTheTuningOnItsChildrensImages) {
    // Opens the curtain ahead of time so that the test can put an Image on each direct child. The
    // payout then meets a curtain that is already shown and has to dress it all the same.
    SetTransactPanelOpen(*ui, true);
    ASSERT_TRUE(FramesUntil([&] { return ui->TryGetPanel<TransactPanel>() != nullptr; }));
    TransactPanel* curtain = ui->TryGetPanel<TransactPanel>();
    std::vector<Image*> images;
    for (SceneObject* child : curtain->Object().Children()) {
        images.push_back(&child->AddComponent<Image>());
    }
    // Without this check a curtain with no children would pass, as the loop at the end would
    // compare nothing.
    ASSERT_FALSE(images.empty());

    ShowOffer();
    ASSERT_TRUE(FramesUntil([&] { return widget->NoThanksButton()->IsShowed(); }, 3 * FRAMES_PER_SECOND));
    Press(widget->NoThanksButton());
    ASSERT_TRUE(FramesUntil([&] { return ResultPanelHiding(); }, 5 * FRAMES_PER_SECOND));
    for (const Image* image : images) {
        EXPECT_TRUE(image->Sprite() == "Curtain.Fruit" || image->Sprite() == "Curtain.Milk")
            << image->Sprite();
    }
}

// A real network may report the video closed after it reported the reward: that report comes
// after the coins were credited and changes nothing.
class PendulumScriptedAdsTest : public CurrencyPendulumWidgetTest {
protected:
    // The ads member is initialised during construction, and GoogleTest calls SetUp only after
    // that, so Start receives a ready object.
    void SetUp() override { Start(ads); }
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
};

TEST_F(PendulumScriptedAdsTest, AClosedReportAfterTheRewardNeitherRestartsTheSwingNorCreditsAgain) {
    ShowOffer();
    Press(widget->YesButton());
    ASSERT_EQ(ads->requests, 1);
    EXPECT_EQ(ads->placement, "win_screen");
    const double before = user->CoinsCount();
    const int multiple = widget->Multiplier();
    // All three reports arrive with no frame between them. Only the first may pay; the close and
    // the error must neither give the offer back nor restart the swing, and the repeated success
    // further down must not pay again.
    ads->success();
    ads->closed();
    ads->error("-1");
    EXPECT_EQ(user->CoinsCount(), before + 100 * multiple);
    EXPECT_TRUE(widget->IsVideoCompleted());
    Frames(2);
    EXPECT_FALSE(widget->IsSwinging());
    EXPECT_FALSE(widget->YesButton()->Button()->IsInteractable());
    ads->success();
    EXPECT_EQ(user->CoinsCount(), before + 100 * multiple);

    // The next show swings again although a video finished in this one.
    widget->ForceReset();
    Frames(2);
    EXPECT_TRUE(widget->IsSwinging());
}

}  // namespace
}  // namespace tidora
