// The result screen in the running game: the real application, headless, plays the placeholder
// level with 100 coins earned; the scripted player taps the menu and declines through the
// result panel's pendulum, and the test taps the pendulum's offer on a scripted frame, all
// through the real input path, with the ads simulator's video. A recording sound device notes
// what is heard, frame by frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/MenuPlayer.h"
#include "core/ui/NotificationPopupPanel.h"
#include "core/ui/UIManager.h"
#include "data/StorageKeys.h"
#include "data/rewards/CoinsPanel.h"
#include "data/user/User.h"
#include "game/result/CurrencyPendulumWidget.h"
#include "gamecore/menu/CustomMenuPanel.h"
#include "gamecore/result/LosePanel.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/result/ResultScreenData.h"
#include "gamecore/states/SessionArgsSignal.h"
#include "gamecore/states/StateManagerProxy.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/container/SignalBus.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/log/Log.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "services/ads/OrvelAdsSimulationConfig.h"
#include "support/PlaceholderContent.h"
#include "support/TempPath.h"

namespace tidora {
namespace {

using AdsRewardCase = OrvelAdsSimulationConfig::AdsRewardCase;
using OrderedJson = nlohmann::ordered_json;

// Frame limits in the tests are written as seconds times this rate, and Frame moves the recording
// device on by 1 / FPS, so 60 frames stand for one second of sound.
constexpr int FPS = 60;
// A plain decline must add exactly this amount, and a watched video this amount times the sector:
// a sector of 3 adds 300.
constexpr double EARNED = 100;
// Frames from the offer's reveal to the tap on it: the cursor is then on its way over the bar.
constexpr int OFFER_TAP_FRAME = 17;

// Start comes first in a test, because ui, user and resultData are null until it has resolved them
// and Frame reads ui. After that, frames are run through Frame or FramesUntil rather than the loop
// itself, so that sounds and flying coins are noted.
class ResultScreenInGameTest : public ::testing::Test {
protected:
    // Preferences are kept in memory, so a test begins without a stored balance. The player and
    // the touch source are built on the application and must not outlive it.
    ResultScreenInGameTest() {
        Log::SetConsoleEnabled(false);
        test::CopyContentPlayingOnlyThePlaceholderLevel(content);
        ApplicationSettings settings;
        settings.assetsDir = content.string();
        settings.preferences = std::make_shared<MemoryPreferences>();
        settings.audioDevice = &device;
        app = std::make_unique<Application>(std::move(settings));
        player = std::make_unique<MenuPlayer>(*app);
        touches = std::make_unique<ScriptedTouchSource>(app->Input());
    }
    // The order matters: the subscription ends while the bus still exists, the touch source and
    // the player go before the application they use, and the files are deleted last. `content` is
    // the "assets" folder inside the temporary one, hence parent_path().
    ~ResultScreenInGameTest() override {
        earnings.Dispose();
        touches.reset();
        player.reset();
        app.reset();
        Log::SetConsoleEnabled(true);
        std::filesystem::remove_all(content.parent_path());
    }

    // Starts the game; the level's session is given the coins a mode would have earned.
    void Start(AdsRewardCase rewardCase) {
        app->Start();
        ASSERT_TRUE(app->Loop().RunUntil([&] { return app->IsStartupFinished(); }, 60 * FPS));
        DependencyContainer& project = app->ProjectContainer();
        ui = project.Resolve<UIManager>();
        user = project.Resolve<User>();
        resultData = project.Resolve<ResultScreenData>();
        // Set before the result panel is up, so the simulator already has its answer when the
        // offer is tapped.
        project.Resolve<OrvelAdsSimulationConfig>()->SetRewardCase(rewardCase);
        const auto bus = project.Resolve<SignalBus>();
        ASSERT_TRUE(bus->IsDeclared<SessionArgsSignal>());
        // The handler writes the profit into the session's arguments, creating them if the mode
        // has not. The returned handle is kept in `earnings` so that the destructor can end the
        // subscription.
        earnings = bus->Subscribe<SessionArgsSignal>([](const SessionArgsSignal& signal) {
            signal.Session->GetOrCreateWidgetArgs<MoneyProfitData>()->SoftMoneyProfit = EARNED;
        });
    }

    // Runs until the pendulum on the result panel offers its video.
    CurrencyPendulumWidget* WhenOffered() {
        // The panel and the pendulum are looked up afresh at each check, so the pointer returned
        // comes from the check that succeeded. A pendulum whose button is not yet shown or not yet
        // interactable does not count, and after 60 s the result is null.
        CurrencyPendulumWidget* found = nullptr;
        const bool offered = FramesUntil(
            [&] {
                ResultPanel* panel = ui->IsShow<ResultPanel>() ? ui->TryGetPanel<ResultPanel>() : nullptr;
                found = panel ? panel->GetComponentInChildren<CurrencyPendulumWidget>(true) : nullptr;
                const ButtonWidget* yes = found ? found->YesButton() : nullptr;
                return yes && yes->IsShowed() && yes->Button()->IsInteractable();
            },
            60 * FPS);
        return offered ? found : nullptr;
    }

    // Layouts are rebuilt first so that the corners are current. The tap goes to the midpoint of
    // two opposite corners: (100, 200) and (300, 260) give (200, 230). It is only queued here and
    // plays as later frames run.
    void Tap(const Button& control) {
        for (Canvas* canvas : app->Scenes().FindComponents<Canvas>()) {
            canvas->RebuildLayout();
        }
        const auto corners = control.GetComponent<UiRect>()->WorldCorners();
        touches->Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }

    // One frame, noting the sounds started and the coin sprites on their way.
    void Frame() {
        app->Loop().RunFrame();
        device.Advance(1.0 / FPS);
        // `heard` holds one entry per voice, so its size is the index of the first voice not yet
        // noted. A voice without a clip is noted under an empty name to keep the two lists
        // aligned. Sounds from before the first call get that first frame's number.
        for (size_t i = heard.size(); i < device.Voices().size(); ++i) {
            const auto& clip = device.Voices()[i].clip;
            heard.emplace_back(app->Loop().FrameCount(), clip ? clip->Name() : "");
        }
        // The active children of "Flight" are the coins in the air. The set counts a sprite once
        // however many frames it flies, while mostFlying keeps the largest number seen in a single
        // frame.
        if (CoinsPanel* coins = ui->TryGetPanel<CoinsPanel>()) {
            if (const SceneObject* space = coins->Object().FindChild("Flight")) {
                size_t flying = 0;
                for (const SceneObject* sprite : space->Children()) {
                    if (sprite->IsActiveSelf()) {
                        flownSprites.insert(sprite);
                        ++flying;
                    }
                }
                mostFlying = std::max(mostFlying, flying);
            }
        }
    }
    // The condition is checked before each frame and once more after the last one, so a condition
    // that already holds runs no frame, and a limit of 5 allows six checks. Conditions that count
    // something must therefore tolerate a second look at the same frame.
    bool FramesUntil(const std::function<bool()>& condition, int max) {
        for (int i = 0; i < max; ++i) {
            if (condition()) {
                return true;
            }
            Frame();
        }
        return condition();
    }

    // The balance in the player's stored document.
    double StoredBalance() {
        // With nothing stored the document is "{}", and at("Items") throws, which fails the test
        // instead of reading as a balance of zero. The coins are taken to be the first item.
        const OrderedJson document =
            OrderedJson::parse(app->Preferences().GetString(StorageKeys::USER, "{}"));
        return document.at("Items").at(0).at("Value").get<double>();
    }

    // The result screen is over, and the menu came back and started the next level.
    void ExpectTheGameGoesOn() {
        // The count is taken on entry, so only a menu tap made after this call ends the wait.
        const int taps = player->Taps();
        EXPECT_TRUE(FramesUntil([&] { return player->Taps() > taps; }, 15 * FPS))
            << "the menu came back and the next level was started from it";
        EXPECT_FALSE(ui->IsShow<ResultPanel>());
    }

    // Call it after ExpectTheGameGoesOn, whose frames let the flight finish and be noted. The
    // balance has to agree in three places: the user, the stored document and the counter on
    // screen.
    void ExpectTheCoinsFlewIntoTheStoredBalance(double balance) {
        EXPECT_EQ(flownSprites.size(), 10u) << "100 coins fly as ten sprites";
        EXPECT_EQ(mostFlying, 10u);
        EXPECT_EQ(user->CoinsCount(), balance);
        EXPECT_EQ(StoredBalance(), balance);
        ASSERT_NE(ui->TryGetPanel<CoinsPanel>(), nullptr);
        EXPECT_EQ(ui->TryGetPanel<CoinsPanel>()->ShowedCoins(), balance) << "the counter ends on the balance";
    }

    // The frames at which `clip` started, from `since` on.
    std::vector<uint64_t> HeardAt(const std::string& clip, uint64_t since = 0) const {
        // Entries were appended as frames ran, so the result is in ascending order and
        // neighbouring values can be subtracted without wrapping.
        std::vector<uint64_t> frames;
        for (const auto& [frame, name] : heard) {
            if (name == clip && frame >= since) {
                frames.push_back(frame);
            }
        }
        return frames;
    }

    CaptureLogSink log;
    RecordingAudioDevice device;                          // outlives the application
    std::vector<std::pair<uint64_t, std::string>> heard;  // frame, clip
    std::filesystem::path content = test::MakeTempFolder("tidora-result-in-game") / "assets";
    std::unique_ptr<Application> app;
    std::unique_ptr<MenuPlayer> player;
    std::unique_ptr<ScriptedTouchSource> touches;
    std::shared_ptr<UIManager> ui;
    std::shared_ptr<User> user;
    std::shared_ptr<ResultScreenData> resultData;
    Disposable earnings;
    // Used only as identities to count distinct sprites; the pointers are not followed later.
    std::set<const SceneObject*> flownSprites;
    size_t mostFlying = 0;
};

TEST_F(ResultScreenInGameTest, AWatchedVideoCreditsTheEarnedCoinsTimesTheFrozenSectorOnce) {
    Start(AdsRewardCase::RewardWatched);
    CurrencyPendulumWidget* pendulum = WhenOffered();
    ASSERT_NE(pendulum, nullptr);
    ASSERT_NE(pendulum->Data(), nullptr);
    EXPECT_EQ(pendulum->Data()->SoftMoneyProfit, EARNED);
    EXPECT_EQ(pendulum->Data()->Multiplier, 2) << "the first level's multiplier";
    // Taken once the offer is up and before it is answered, so later differences are the reward
    // alone.
    const double before = user->CoinsCount();

    // 17 frames are about 0.28 s, early enough to come before the scripted player's own decline.
    for (int i = 0; i < OFFER_TAP_FRAME; ++i) {
        Frame();
    }
    Tap(*pendulum->YesButton()->Button());
    // The sector is read only after the swing has stopped; before that the cursor could still move
    // on to another one.
    ASSERT_TRUE(FramesUntil([&] { return !pendulum->IsSwinging(); }, 5));
    const int multiple = pendulum->Multiplier();
    // With a multiple of 1 the credit could not be told from the plain amount.
    EXPECT_GT(multiple, 1);
    // The video plays for 0.3 s; the offer is tapped again meanwhile.
    Tap(*pendulum->YesButton()->Button());
    ASSERT_TRUE(FramesUntil([&] { return pendulum->IsReceived(); }, FPS));
    EXPECT_TRUE(pendulum->IsVideoCompleted());
    // With a sector of 3 this is before + 300. A second credit from the repeated tap would show
    // here as a larger sum.
    EXPECT_EQ(user->CoinsCount(), before + EARNED * multiple);
    // A watched video leaves the try index alone, whereas a decline raises it by one.
    EXPECT_EQ(resultData->Data()->ProfitMultiplierTryIndex, 0);
    EXPECT_EQ(pendulum->DeclineControl(), nullptr) << "nothing is left to decline";

    // One more tap after the reward was received; the balance checked below shows that it credits
    // nothing.
    Tap(*pendulum->YesButton()->Button());
    ExpectTheGameGoesOn();
    ExpectTheCoinsFlewIntoTheStoredBalance(before + EARNED * multiple);
    EXPECT_EQ(player->ResultTaps(), 0) << "the scripted player found nothing to decline";
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(ResultScreenInGameTest, AWinPopsInWithItsFanfareTicksOnEachNewSectorAndItsCoinsPatter) {
    Start(AdsRewardCase::RewardWatched);
    CurrencyPendulumWidget* pendulum = WhenOffered();
    ASSERT_NE(pendulum, nullptr);
    const auto popIns = HeardAt("Sound.PanelPopIn");
    ASSERT_EQ(popIns.size(), 1u) << "the result panel popped in";
    // The fanfare starts as the panel begins to come in; the pop-in is heard once it is in.
    const auto fanfares = HeardAt("Sound.WinFanfare");
    ASSERT_EQ(fanfares.size(), 1u) << "a win's fanfare";
    // Frame numbers are unsigned, so the order is checked as well as the distance: with the
    // fanfare later, the subtraction below would wrap to a huge number.
    EXPECT_LE(fanfares[0], popIns[0]);
    EXPECT_LE(popIns[0] - fanfares[0], static_cast<uint64_t>(FPS / 2));

    // Until the scripted player declines, each new sector under the cursor ticks once.
    const uint64_t offered = app->Loop().FrameCount();
    int multiple = pendulum->Multiplier();
    int changes = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            // Counts the frames on which the multiplier differs from the last one seen: 2, 2, 3, 5
            // makes two changes. Looking twice at the same frame adds none.
            changes += pendulum->Multiplier() != multiple ? 1 : 0;
            multiple = pendulum->Multiplier();
            return pendulum->IsReceived();
        },
        5 * FPS));
    const uint64_t declined = app->Loop().FrameCount();
    EXPECT_GE(changes, 2) << "the cursor crossed sectors in 1.5 s";
    // `offered` is a frame that has already run, so ticks are counted from the one after it, the
    // first whose changes were counted too.
    EXPECT_EQ(HeardAt("Sound.PendulumTick", offered + 1).size(), static_cast<size_t>(changes));

    // The ten coins land one after another; the cooldown thins their sounds to a patter.
    ExpectTheGameGoesOn();
    const auto coins = HeardAt("Sound.CoinCounted", declined);
    // More than a couple of sounds, but fewer than the ten coins, shows that some landings were
    // silenced by the cooldown.
    EXPECT_GE(coins.size(), 3u);
    EXPECT_LT(coins.size(), 10u);
    for (size_t i = 1; i < coins.size(); ++i) {
        // Six frames at 60 per second are 0.1 s: a sound at frame 300 allows the next at 306 at
        // the earliest.
        EXPECT_GE(coins[i] - coins[i - 1], 6u) << "0.1 s between coin sounds";
    }
}

TEST_F(ResultScreenInGameTest, AFailPopsInTheLosePanelAndTheResultPanelWithoutAFanfare) {
    Start(AdsRewardCase::RewardWatched);
    const auto proxy = app->ProjectContainer().Resolve<StateManagerProxy>();
    // One tap made and the menu gone means that the level has been started and is no longer
    // covered by the menu.
    ASSERT_TRUE(FramesUntil([&] { return player->Taps() == 1 && !ui->IsShow<CustomMenuPanel>(); }, 30 * FPS));
    Frame();
    // The failure is reported through the state proxy, so the level need not be played to a loss.
    proxy->OnLevelFail();
    ASSERT_TRUE(FramesUntil([&] { return ui->IsShow<LosePanel>(); }, 5 * FPS));
    EXPECT_EQ(HeardAt("Sound.PanelPopIn").size(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return ui->IsShow<ResultPanel>(); }, 10 * FPS)) << "the revive was skipped";
    // The count runs from the start of the game, so the lose panel's pop-in is the first and the
    // result panel's the second.
    EXPECT_EQ(HeardAt("Sound.PanelPopIn").size(), 2u);
    EXPECT_TRUE(HeardAt("Sound.WinFanfare").empty());
}

// `name` becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores. With offerTapped false no video is asked for, and rewardCase plays no part.
struct PlainCase {
    const char* name;
    AdsRewardCase rewardCase;
    bool offerTapped;
};

// The offer declined at once, or after a video closed early or not available: the offer comes
// back with nothing credited, the scripted player declines, and the plain amount is credited.
class PlainRewardInGameTest : public ResultScreenInGameTest,
                              public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainRewardInGameTest, TheDeclineCreditsThePlainAmountAndRaisesTheTryIndex) {
    Start(GetParam().rewardCase);
    CurrencyPendulumWidget* pendulum = WhenOffered();
    ASSERT_NE(pendulum, nullptr);
    const double before = user->CoinsCount();
    const int tries = resultData->Data()->ProfitMultiplierTryIndex;

    if (GetParam().offerTapped) {
        for (int i = 0; i < OFFER_TAP_FRAME; ++i) {
            Frame();
        }
        Tap(*pendulum->YesButton()->Button());
        // First the tap is played out, then one more frame lets the game act on it before the
        // state is checked.
        ASSERT_TRUE(FramesUntil([&] { return touches->IsIdle(); }, 5));
        Frame();
        // Without a connection no video starts, so a notice is expected within half a second
        // instead of a frozen cursor.
        if (GetParam().rewardCase == AdsRewardCase::NoInternet) {
            EXPECT_TRUE(FramesUntil([&] { return ui->IsShow<NotificationPopupPanel>(); }, FPS / 2))
                << "the player is told no video can be shown";
        } else {
            EXPECT_FALSE(pendulum->IsSwinging()) << "frozen while the video plays";
        }
        ASSERT_TRUE(FramesUntil([&] { return pendulum->IsSwinging(); }, FPS)) << "the offer comes back";
        // Checked before the decline, so that a credit given by the failed video cannot be
        // mistaken for the plain amount.
        EXPECT_EQ(user->CoinsCount(), before);
        EXPECT_FALSE(pendulum->IsReceived());
    }

    ASSERT_TRUE(FramesUntil([&] { return pendulum->IsReceived(); }, 5 * FPS))
        << "declined by the scripted player";
    EXPECT_FALSE(pendulum->IsVideoCompleted());
    // The sector under the cursor does not matter on a decline: the balance rises by 100.
    EXPECT_EQ(user->CoinsCount(), before + EARNED);
    EXPECT_EQ(resultData->Data()->ProfitMultiplierTryIndex, tries + 1);
    EXPECT_EQ(player->ResultTaps(), 1);
    ExpectTheGameGoesOn();
    ExpectTheCoinsFlewIntoTheStoredBalance(before + EARNED);
    // Stricter than counting warnings and errors: a line of any severity but Info fails and is
    // printed, even when the video was unavailable.
    for (const LogLine& line : log.Lines()) {
        EXPECT_EQ(line.severity, LogSeverity::Info) << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainRewardInGameTest,
                         ::testing::Values(PlainCase{"Declined", AdsRewardCase::RewardWatched, false},
                                           PlainCase{"CloseReward", AdsRewardCase::CloseReward, true},
                                           PlainCase{"NoInternet", AdsRewardCase::NoInternet, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tidora
