/*
 * Plays rewarded-video requests against the ads simulator at a fixed frame step and checks what
 * callers and subscribers see, and in which order. Ad events, callbacks and the guard write into
 * the fixture's one trace; a typical test sets a reward case, sends a request, runs frames and
 * takes the trace. The guard carries state from one request to the next: it is up while an ad
 * shows, and for half a second after the end new requests are still refused, so tests that send
 * several requests run extra frames between them. The last two tests build their own container to
 * check lifetime and the default bindings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/container/DependencyContainer.h"
#include "platform/container/SignalBus.h"
#include "services/ads/AdsInitedSignal.h"
#include "services/ads/AdsPlacements.h"
#include "services/ads/AdsStateChecker.h"
#include "services/ads/DefaultAdsInstaller.h"
#include "services/ads/OrvelAdsSimulationConfig.h"
#include "services/ads/OrvelAdsSimulator.h"
#include "services/analytics/AnalyticsEventLog.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

using AdsRewardCase = OrvelAdsSimulationConfig::AdsRewardCase;
using Trace = std::vector<std::string>;

// Notes every not-available notification and every end of a request for the guard in the
// shared trace.
class TracingStateChecker : public AdsStateChecker {
public:
    // Not owned. It stays null until the fixture has resolved the checker, and until then the
    // overrides record nothing.
    Trace* trace = nullptr;

    // The entry goes in before the base call, and the base call must stay: the tests expect
    // IsUnderShowing to be false once the request has ended.
    void RewardVideoCallback() override {
        if (trace != nullptr) {
            trace->push_back("guardCleared");
        }
        AdsStateChecker::RewardVideoCallback();
    }

protected:
    // The base version is not called, so here the notification is nothing more than a trace entry
    // and needs no popup.
    void ShowErrorNotAvailable() override {
        if (trace != nullptr) {
            trace->push_back("notification");
        }
    }
};

// The default bindings with the guard's notification traced; every ad event and every callback
// goes into one trace, so the tests read the order in which a caller and a subscriber see them.
class OrvelAdsSimulatorTest : public test::EngineTest {
protected:
    // The order matters: Rebind replaces the checker that the installer has just bound, so it
    // follows the install, and it comes before Build and the first Resolve so that the simulator
    // is wired to the tracing checker.
    OrvelAdsSimulatorTest() {
        engine.Install(container);
        container.Bind<SignalBus>().AsSingle();
        InstallDefaultAdsAndAnalytics(container);
        container.Rebind<IAdsStateChecker>().To<TracingStateChecker>().AsSingle();
        container.Build();

        ads = container.Resolve<IAds>();
        config = container.Resolve<OrvelAdsSimulationConfig>();
        checker = std::dynamic_pointer_cast<TracingStateChecker>(container.Resolve<IAdsStateChecker>());
        checker->trace = &trace;

        Note(ads->EventRewardedVideoAvailabilityChanged(), "availability");
        Note(ads->EventRewardedVideoAdShowFailed(), "showFailed");
        Note(ads->EventRewardedVideoAdRequested(), "requested");
        Note(ads->EventRewardedVideoAdStarted(), "started");
        Note(ads->EventRewardedVideoAdRewarded(), "rewarded");
        Note(ads->EventRewardedVideoAdClicked(), "clicked");
        Note(ads->EventRewardedVideoAdCanceled(), "canceled");
        Note(ads->EventRewardedVideoAdClosed(), "closedEvent");
        Note(ads->EventInterstitialAdRequested(), "interRequested");
        Note(ads->EventInterstitialAdClicked(), "interClicked");
        Note(ads->EventInterstitialAdClosed(), "interClosed");
        Note(ads->EventInterstitialAdShowFailed(), "interShowFailed");
        Note(ads->EventBannerAdClicked(), "bannerClicked");
    }

    void Note(Event<>& event, std::string name) {
        subscriptions += event.Subscribe([this, name] { trace.push_back(name); });
    }
    // For events that carry a bool the value becomes part of the entry: true on the event noted as
    // "availability" is recorded as "availability(true)".
    void Note(Event<bool>& event, std::string name) {
        subscriptions += event.Subscribe(
            [this, name](bool value) { trace.push_back(name + (value ? "(true)" : "(false)")); });
    }

    // The tag tells requests in one trace apart: a refused request with tag "2" leaves
    // "onError2:-1", while the empty default leaves "onError:-1".
    void Request(const std::string& tag = "") {
        ads->TryShowRewardedVideo(
            [this, tag] { trace.push_back("onClosed" + tag); },
            [this, tag] { trace.push_back("onSuccess" + tag); },
            [this, tag](const std::string& code) { trace.push_back("onError" + tag + ":" + code); },
            AdsPlacements::REWARDED_WIN_SCREEN);
    }
    // Taking the trace also empties it, so the next expectation sees just what was added since.
    Trace TakeTrace() { return std::exchange(trace, {}); }

    // 0.3 s at the fixed step of 1/60 s.
    static constexpr int DELAY_FRAMES = 18;

    DependencyContainer container;
    std::shared_ptr<IAds> ads;
    std::shared_ptr<OrvelAdsSimulationConfig> config;
    std::shared_ptr<TracingStateChecker> checker;
    Trace trace;
    // As the last member this is destroyed first, ahead of the trace that the subscribed handlers
    // write to.
    DisposableGroup subscriptions;
};

// The two endings differ in order. A watched ad raises closedEvent before onSuccess and clears the
// guard last; a closed one runs onClosed and clears the guard before closedEvent and canceled. The
// "rewarded" event comes in both, so a subscriber cannot tell from it that the caller was granted
// success.
TEST_F(OrvelAdsSimulatorTest, EachRewardCasePlaysOutInOrderAtTheRightFrame) {
    struct Case {
        AdsRewardCase rewardCase;
        Trace atOnce;
        Trace afterDelay;
    };
    const Case cases[] = {
        {AdsRewardCase::RewardWatched,
         {"availability(true)", "requested", "started"},
         {"rewarded", "closedEvent", "onSuccess", "guardCleared"}},
        {AdsRewardCase::CloseReward,
         {"availability(true)", "requested", "started"},
         {"rewarded", "onClosed", "guardCleared", "closedEvent", "canceled"}},
        {AdsRewardCase::NoInternet, {"notification", "onError:-1"}, {}},
        {AdsRewardCase::None, {"onError:-1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rewardCase));
        config->SetRewardCase(c.rewardCase);
        // None still reports a video as available, yet its request fails with -1 and, unlike
        // NoInternet, without a notification.
        EXPECT_EQ(ads->IsRewardedVideoAvailable(), c.rewardCase != AdsRewardCase::NoInternet);

        Request();
        EXPECT_EQ(TakeTrace(), c.atOnce);
        // Checks both sides of the delay: after 17 frames nothing may have happened, and the 18th
        // must bring the whole ending at once.
        Frames(DELAY_FRAMES - 1);
        EXPECT_TRUE(trace.empty());
        Frames(1);
        EXPECT_EQ(TakeTrace(), c.afterDelay);

        // Nothing more later: every callback ran at most once and the guard is down again.
        Frames(60);
        // The 60 frames before this also carry the next row past the half-second wait that follows
        // an ended request.
        EXPECT_TRUE(trace.empty());
        EXPECT_FALSE(checker->IsUnderShowing());
    }
}

TEST_F(OrvelAdsSimulatorTest, GuardIsClearedWhenTheEndingRuns) {
    // Both endings end the request for the guard: one by the success, one by the close.
    for (AdsRewardCase rewardCase : {AdsRewardCase::RewardWatched, AdsRewardCase::CloseReward}) {
        config->SetRewardCase(rewardCase);
        // Starts true and is overwritten by whichever callback runs, so false can only come from a
        // callback that found the guard already down.
        bool guardUpInCallback = true;
        ads->TryShowRewardedVideo([&] { guardUpInCallback = checker->IsUnderShowing(); },
                                  [&] { guardUpInCallback = checker->IsUnderShowing(); }, nullptr, "sticker");
        EXPECT_TRUE(checker->IsUnderShowing());
        Frames(DELAY_FRAMES);
        EXPECT_FALSE(checker->IsUnderShowing());
        EXPECT_TRUE(guardUpInCallback);  // the caller's callback runs before the guard drops
        // A fresh checker reports -1, so a value of zero or more shows that the end of the request
        // was noted.
        EXPECT_GE(checker->LastShowingTime(), 0.0f);
        // One second of frames, past the half-second wait; without it the second reward case would
        // be refused.
        Frames(60);
    }
}

TEST_F(OrvelAdsSimulatorTest, RequestWithoutCallbacksPlaysOutWithoutFailure) {
    for (AdsRewardCase rewardCase : {AdsRewardCase::RewardWatched, AdsRewardCase::CloseReward,
                                     AdsRewardCase::NoInternet, AdsRewardCase::None}) {
        SCOPED_TRACE(static_cast<int>(rewardCase));
        config->SetRewardCase(rewardCase);
        // The four cases between them reach each null callback: success, close, and error twice.
        ads->TryShowRewardedVideo(nullptr, nullptr, nullptr, AdsPlacements::REWARDED_LEVEL_REVIVE);
        Frames(DELAY_FRAMES + 60);
        EXPECT_FALSE(checker->IsUnderShowing());
        for (const std::string& entry : TakeTrace()) {
            // rfind with position 0 matches only at the start of the entry. Callback entries begin
            // with "on", whereas "notification" begins with "no" and passes.
            EXPECT_EQ(entry.rfind("on", 0), std::string::npos) << entry;  // no callback of anyone's
        }
    }
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(OrvelAdsSimulatorTest, SecondRequestWhileShowingIsRefusedAndLeavesTheFirstAlone) {
    Request("1");
    Frames(5);
    Request("2");
    EXPECT_EQ(TakeTrace(), (Trace{"availability(true)", "requested", "started", "onError2:-1"}));

    // The first request needs 13 more of these 18 frames, as 5 have already run. No entry with tag
    // 2 may turn up, so the refused request must leave nothing pending.
    Frames(DELAY_FRAMES);
    EXPECT_EQ(TakeTrace(), (Trace{"rewarded", "closedEvent", "onSuccess1", "guardCleared"}));
}

TEST_F(OrvelAdsSimulatorTest, RequestRightAfterTheLastEndedWaitsHalfASecond) {
    Request("1");
    Frames(DELAY_FRAMES);
    TakeTrace();

    // The guard is already down at this point; the refusal comes from the time since the last
    // ending, not from an ad still showing.
    Request("2");
    EXPECT_EQ(TakeTrace(), (Trace{"onError2:-1"}));  // silently: no notification
    // 31 frames at 1/60 s are about 0.517 s, one frame more than the limit itself.
    Frames(31);                                      // past 0.5 s since the end
    Request("3");
    EXPECT_EQ(TakeTrace(), (Trace{"availability(true)", "requested", "started"}));
}

TEST_F(OrvelAdsSimulatorTest, InterstitialsAndBannersAreNotSimulated) {
    for (const char* placement :
         {AdsPlacements::INTERSTITIAL_WIN_SCREEN, AdsPlacements::INTERSTITIAL_CUP_FINISHED,
          AdsPlacements::INTERSTITIAL_RESTART_LEVEL}) {
        EXPECT_FALSE(ads->ShowInterstitial(placement)) << placement;
    }
    // Availability is reported as true although the calls above all returned false, so it says
    // nothing here about whether an interstitial will show.
    EXPECT_TRUE(ads->IsInterstitialAvailable());
    ads->DisplayBanner();
    ads->HideBanner();
    ads->ClearInterstitialTimer();
    ads->StopInterstitialCooldown();
    ads->OnShareAdsDataValueSet(AnalyticsStatus::Disabled);
    // Two seconds of frames, so that an event raised late would be caught as well as an immediate
    // one.
    Frames(120);
    EXPECT_TRUE(trace.empty());
}

TEST_F(OrvelAdsSimulatorTest, SkipSwitchesAreStoredButIgnored) {
    ads->SetIsSkipRewardedVideo(true);
    ads->SetIsSkipInterstitial(true);
    EXPECT_TRUE(ads->IsSkipRewardedVideo());
    EXPECT_TRUE(ads->IsSkipInterstitial());

    Request();
    Frames(DELAY_FRAMES);
    EXPECT_EQ(TakeTrace(), (Trace{"availability(true)", "requested", "started", "rewarded", "closedEvent",
                                  "onSuccess", "guardCleared"}));
}

// Builds everything by hand instead of using the fixture, because the container must go away while
// the engine lives on to run frames.
TEST(OrvelAdsSimulatorLifetimeTest, DestroyedWhileShowingNeverCallsBack) {
    Engine engine;
    auto container = std::make_unique<DependencyContainer>();
    engine.Install(*container);
    container->Bind<SignalBus>().AsSingle();
    InstallDefaultAdsAndAnalytics(*container);
    container->Build();
    std::shared_ptr<IAds> ads = container->Resolve<IAds>();

    bool called = false;
    ads->TryShowRewardedVideo([&] { called = true; }, [&] { called = true; }, nullptr, "sticker");
    std::weak_ptr<IAds> watched = ads;
    // Both owners have to let go: the local pointer and the container's cached instance.
    ads.reset();
    container.reset();
    ASSERT_TRUE(watched.expired());  // nothing keeps the simulator alive once its container is gone
    // 60 frames are well past the 18 of the default delay, so an ending left behind in the loop
    // would have run by now.
    engine.Loop().RunFrames(60);
    EXPECT_FALSE(called);
}

class DefaultAdsInstallerTest : public test::EngineTest {};

TEST_F(DefaultAdsInstallerTest, BindsTheSimulatorTheGuardAndTheLocalAnalyticsLog) {
    DependencyContainer container;
    engine.Install(container);
    container.Bind<SignalBus>().AsSingle();
    InstallDefaultAdsAndAnalytics(container);
    container.Build();

    const auto ads = container.Resolve<IAds>();
    EXPECT_NE(std::dynamic_pointer_cast<OrvelAdsSimulator>(ads), nullptr);
    EXPECT_EQ(container.Resolve<IAds>(), ads);  // one cached instance

    const auto config = container.Resolve<OrvelAdsSimulationConfig>();
    ASSERT_NE(config, nullptr);
    // Other tests lean on these defaults: Request() without a chosen reward case ends in success,
    // and DELAY_FRAMES is counted from 0.3 s.
    EXPECT_EQ(config->RewardCase(), AdsRewardCase::RewardWatched);
    EXPECT_FLOAT_EQ(config->DelayToEndAds(), 0.3f);

    const auto checker = std::dynamic_pointer_cast<AdsStateChecker>(container.Resolve<IAdsStateChecker>());
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->LastShowingTime(), -1.0f);
    // The simulator asks this very checker: raising its guard makes the simulator refuse.
    checker->SetIsUnderShowing(true);
    std::string error;
    ads->TryShowRewardedVideo(
        nullptr, nullptr, [&](const std::string& code) { error = code; }, "sticker");
    EXPECT_EQ(error, AdsErrorCodes::NOTHING_SHOWN);

    EXPECT_NE(std::dynamic_pointer_cast<AnalyticsEventLog>(container.Resolve<IAnalytics>()), nullptr);

    // The ads-started signal needs no subscriber.
    const auto bus = container.Resolve<SignalBus>();
    EXPECT_TRUE(bus->IsDeclared<AdsInitedSignal>());
    bus->Fire(AdsInitedSignal("Simulator"));
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

}  // namespace
}  // namespace tidora
