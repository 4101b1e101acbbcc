/*
 * Runs the ad manager against a scripted network and compares one shared trace with the expected
 * order of events, callbacks, analytics and network calls. A request goes through the manager to
 * the network's hooks, which schedule the scripted ending on the frame loop; the ending comes back
 * through the manager's report methods. Time moves only when a test steps frames, so delays and
 * cooldowns are checked to the frame. Tests empty the trace between steps, so each comparison
 * covers only what happened since the last one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/container/DependencyContainer.h"
#include "platform/storage/MemoryPreferences.h"
#include "services/ads/AbstractAdConfig.h"
#include "services/ads/AbstractAdManager.h"
#include "services/ads/AdsPlacements.h"
#include "services/ads/AdsStateChecker.h"
#include "services/analytics/IAnalytics.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

using Trace = std::vector<std::string>;

// Turns frame counts into seconds for the loop and seconds into frames for the tests; it has to
// match the step of the test engine's clock.
constexpr int FRAMES_PER_SECOND = 60;

// Every analytics event as `name{key=value, ...}` in the shared trace, and whether each went to
// the game's own services with the default parameters.
class TracingAnalytics : public IAnalytics {
public:
    // Not owned, and null until the fixture points it at its own trace, so no event may be sent
    // before then.
    Trace* trace = nullptr;
    // Latches: one event with another target or without default parameters turns it false for the
    // rest of the test.
    bool allDefaultTargetWithDefaults = true;

    std::vector<ParametersFillerFunction>& ParametersFiller() override { return m_fillers; }
    void CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters,
                     AnalyticsType analyticsType, bool trackDefaultParams) override {
        std::string text = eventName + "{";
        for (const auto& [name, value] : parameters) {
            // The separator is left out right after the opening brace, so two parameters come out
            // as name{a=1, b=2}.
            text += (text.back() == '{' ? "" : ", ") + name + "=" + ToString(value);
        }
        trace->push_back(text + "}");
        allDefaultTargetWithDefaults &= analyticsType == AnalyticsType::Default && trackDefaultParams;
    }
    void CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType,
                     bool trackDefaultParams) override {
        // Goes through the other overload, so both ways of sending an event leave the same kind of
        // trace entry.
        CustomEvent(analyticsEvent.Name(), analyticsEvent.Parameters(), analyticsType, trackDefaultParams);
    }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus) override {}

private:
    std::vector<ParametersFillerFunction> m_fillers;
};

// Notes every not-available notification and every end of a request for the guard.
class TracingStateChecker : public AdsStateChecker {
public:
    Trace* trace = nullptr;

    // The entry is written before the base class does its own work, which keeps the guard's real
    // behaviour while showing when it was told.
    void RewardVideoCallback() override {
        trace->push_back("guardCleared");
        AdsStateChecker::RewardVideoCallback();
    }

protected:
    // Replaces the base notification instead of calling it, so only the trace shows that one was
    // due.
    void ShowErrorNotAvailable() override { trace->push_back("notification"); }
};

class TestAdConfig : public AbstractAdConfig {};

// A network that plays a script under the engine's clock: a shown rewarded video opens on the
// next frame and ends `showFrames` later as scripted; a shown interstitial ends `showFrames`
// later; a load ends `loadFrames` later (at once when 0) as scripted. What the manager asks of
// it goes into the shared trace as "network:...".
class ScriptedAdNetwork : public AbstractAdManager {
public:
    enum class RewardedEnding { Watched, ClosedEarly, ShowFails };

    explicit ScriptedAdNetwork(DependencyContainer& container)
        : AbstractAdManager(container), m_loop(container.Resolve<FrameLoop>()) {}

    Trace* trace = nullptr;
    // Showing a video uses it up and nothing in this class loads another, so a test that wants a
    // second video sets this to true again.
    bool rewardedLoaded = true;
    // Used up by a show as well, but a successful load sets it back. As every ending makes the
    // manager load again, it is normally true once an ad has ended.
    bool interstitialLoaded = true;
    RewardedEnding rewardedEnding = RewardedEnding::Watched;
    bool interstitialShowFails = false;
    bool interstitialLoadSucceeds = true;
    // When false, the opening is never reported and the manager hears of the video only at its
    // end.
    bool reportsOpening = true;
    int showFrames = 30;
    int loadFrames = 0;
    // Counts load calls whatever their outcome, so retries can be counted without searching the
    // trace.
    int interstitialLoads = 0;
    int initializations = 0;

    // What a real network reports on its own.
    using AbstractAdManager::BannerAdClickedEvent;
    using AbstractAdManager::BannerAdLoadedEvent;
    using AbstractAdManager::BannerAdLoadFailedEvent;
    using AbstractAdManager::InterstitialAdLoadFailedEvent;
    using AbstractAdManager::ShowInterstitial;
    // What the manager would ask for; the test asks itself.
    void StartInterstitialLoad() { LoadInterstitial(); }

    std::string AdSystemName() const override { return "Scripted"; }
    void HideBanner() override { trace->push_back("network:hideBanner"); }

protected:
    void ShowRewardedVideo() override {
        // The base class runs first, so whatever it reports comes before the network's own entry
        // in the trace.
        AbstractAdManager::ShowRewardedVideo();
        trace->push_back("network:showRewarded");
        rewardedLoaded = false;
        if (reportsOpening) {
            Later(1, [this] { RewardedVideoAdOpenedEvent(); });
        }
        // The ending is read when the timer fires, not when the video is shown, so a test can
        // still change it while the video plays.
        Later(showFrames, [this] {
            switch (rewardedEnding) {
                case RewardedEnding::Watched:
                    // The reward has to come before the close: a close with no reward before it is
                    // treated as a cancel.
                    RewardedVideoAdRewardedEvent();
                    RewardedVideoAdClosedEvent();
                    break;
                case RewardedEnding::ClosedEarly:
                    RewardedVideoAdClosedEvent();
                    break;
                case RewardedEnding::ShowFails:
                    RewardedVideoAdShowFailedEvent("NETWORK_ERROR");
                    break;
            }
        });
    }
    // The hook without arguments, called by the manager once a request has passed its gates. Tests
    // call the overload with a placement, which this declaration would hide without the using line
    // above.
    void ShowInterstitial() override {
        AbstractAdManager::ShowInterstitial();
        trace->push_back("network:showInterstitial");
        interstitialLoaded = false;
        Later(showFrames, [this] {
            if (interstitialShowFails) {
                InterstitialAdShowFailedEvent("NO_FILL");
            } else {
                InterstitialAdClosedEvent();
            }
        });
    }
    void ShowBanner() override { trace->push_back("network:showBanner"); }
    void LoadInterstitial() override {
        trace->push_back("network:loadInterstitial");
        ++interstitialLoads;
        // With the default of 0 frames the result is reported before this method returns, so a
        // failure's event follows the load entry within the same step.
        Later(loadFrames, [this] {
            if (interstitialLoadSucceeds) {
                interstitialLoaded = true;
                InterstitialAdReadyEvent();
            } else {
                InterstitialAdLoadFailedEvent();
            }
        });
    }
    void LoadBanner() override { trace->push_back("network:loadBanner"); }
    bool IsRewardedVideoReady() const override { return rewardedLoaded; }
    bool IsInterstitialReady() const override { return interstitialLoaded; }
    void OnInitialize() override { ++initializations; }

private:
    // Runs an action after a number of frames, 30 frames being 0.5 s. Zero runs it on the spot
    // rather than on the next frame.
    void Later(int frames, std::function<void()> action) {
        if (frames == 0) {
            action();
            return;
        }
        // The group holds the timer's handle. It is declared after the loop, so it is destroyed
        // first and lets go of its timers while the loop pointer is still held.
        m_pending += m_loop->After(static_cast<float>(frames) / FRAMES_PER_SECOND, std::move(action));
    }

    std::shared_ptr<FrameLoop> m_loop;
    DisposableGroup m_pending;
};

using RewardedEnding = ScriptedAdNetwork::RewardedEnding;

// The manager over the scripted network, with every ad event, callback, analytics event,
// guard notification and network call in one trace, in the order they happen.
class AbstractAdManagerTest : public test::EngineTest {
protected:
    AbstractAdManagerTest() {
        engine.Install(container);
        container.Bind<IPreferences>().FromInstance(preferences);
        container.Bind<AbstractAdConfig>().FromInstance(config);
        container.Bind<IAnalytics>().FromInstance(analytics);
        container.Bind<IAds>().To<ScriptedAdNetwork>().AsCached();
        container.Bind<IAdsStateChecker>().To<TracingStateChecker>().AsSingle();
        container.Build();

        // The tests need the concrete types for their switches and counters. These must be the
        // very instances that the manager and guard use, or the trace pointers set below would go
        // to the wrong objects.
        ads = std::dynamic_pointer_cast<ScriptedAdNetwork>(container.Resolve<IAds>());
        checker = std::dynamic_pointer_cast<TracingStateChecker>(container.Resolve<IAdsStateChecker>());
        analytics->trace = &trace;
        checker->trace = &trace;
        ads->trace = &trace;

        Note(ads->EventRewardedVideoAvailabilityChanged(), "availability");
        Note(ads->EventRewardedVideoAdRequested(), "requested");
        Note(ads->EventRewardedVideoAdStarted(), "started");
        Note(ads->EventRewardedVideoAdShowFailed(), "showFailed");
        Note(ads->EventRewardedVideoAdClicked(), "clicked");
        Note(ads->EventRewardedVideoAdRewarded(), "rewarded");
        Note(ads->EventRewardedVideoAdCanceled(), "canceled");
        Note(ads->EventRewardedVideoAdClosed(), "closedEvent");
        Note(ads->EventInterstitialAdRequested(), "interRequested");
        Note(ads->EventInterstitialAdClicked(), "interClicked");
        Note(ads->EventInterstitialAdClosed(), "interClosed");
        Note(ads->EventInterstitialAdShowFailed(), "interShowFailed");
        Note(ads->EventInterstitialAdLoadFailed(), "interLoadFailed");
        Note(ads->EventBannerAdClicked(), "bannerClicked");
    }

    // The name is captured by value because the handler outlives this call.
    void Note(Event<>& event, std::string name) {
        subscriptions += event.Subscribe([this, name] { trace.push_back(name); });
    }
    void Note(Event<bool>& event, std::string name) {
        subscriptions += event.Subscribe(
            [this, name](bool value) { trace.push_back(name + (value ? "(true)" : "(false)")); });
    }

    // The tag is added to the callback names so that overlapping requests can be told apart:
    // request "2" refused with code -1 gives "onError2:-1".
    void Request(const std::string& tag = "",
                 const std::string& placement = AdsPlacements::REWARDED_WIN_SCREEN) {
        ads->TryShowRewardedVideo(
            [this, tag] { trace.push_back("onClosed" + tag); },
            [this, tag] { trace.push_back("onSuccess" + tag); },
            [this, tag](const std::string& code) { trace.push_back("onError" + tag + ":" + code); },
            placement);
    }
    // Hands over the entries and leaves the trace empty, so the next comparison starts from here.
    Trace TakeTrace() { return std::exchange(trace, {}); }

    DependencyContainer container;
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    std::shared_ptr<TestAdConfig> config = std::make_shared<TestAdConfig>();
    std::shared_ptr<TracingAnalytics> analytics = std::make_shared<TracingAnalytics>();
    std::shared_ptr<ScriptedAdNetwork> ads;
    std::shared_ptr<TracingStateChecker> checker;
    Trace trace;
    // Declared last and therefore released first, before the trace that its handlers write to is
    // destroyed.
    DisposableGroup subscriptions;
};

// ---- rewarded video ----------------------------------------------------------------------------

TEST_F(AbstractAdManagerTest, EachRewardedEndingReportsInOrderAtItsFrame) {
    EXPECT_EQ(ads->initializations, 1);  // by the container, once
    struct Case {
        RewardedEnding ending;
        Trace atEnd;
        bool coolsDownInterstitials;
    };
    // A watched video clears the guard twice, once with the success callback and once with the
    // close. A failed show has no close, which is why it starts no interstitial cooldown.
    const Case cases[] = {
        {RewardedEnding::Watched,
         {"ad_rewarded_show{placement=win_screen}", "onSuccess", "guardCleared", "rewarded", "onClosed",
          "guardCleared", "closedEvent"},
         true},
        {RewardedEnding::ClosedEarly,
         {"onClosed", "guardCleared", "closedEvent", "ad_rewarded_cancel{placement=win_screen}", "canceled"},
         true},
        {RewardedEnding::ShowFails,
         {"ad_rewarded_fail{fail_reason=NETWORK_ERROR, placement=win_screen}", "onError:NETWORK_ERROR",
          "guardCleared", "showFailed"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ending));
        ads->rewardedEnding = c.ending;
        ads->rewardedLoaded = true;
        // Ends the cooldown left by the previous case, so the check at the end depends on this
        // ending alone.
        ads->StopInterstitialCooldown();

        Request();
        EXPECT_EQ(TakeTrace(),
                  (Trace{"ad_rewarded_start{placement=win_screen}", "requested", "network:showRewarded"}));
        EXPECT_TRUE(checker->IsUnderShowing());
        Frames(1);
        EXPECT_EQ(TakeTrace(), (Trace{"started"}));
        // With 30 frames to the end, one has passed and 28 more reach frame 29, still silent; the
        // next one brings the ending.
        Frames(ads->showFrames - 2);
        EXPECT_TRUE(trace.empty());
        Frames(1);
        EXPECT_EQ(TakeTrace(), c.atEnd);
        EXPECT_FALSE(checker->IsUnderShowing());
        EXPECT_EQ(ads->IsInterstitialCooldown(), c.coolsDownInterstitials);

        // Every callback ran once: nothing follows, and the guard lets the next request in.
        Frames(FRAMES_PER_SECOND);
        EXPECT_TRUE(trace.empty());
    }
    EXPECT_TRUE(analytics->allDefaultTargetWithDefaults);
}

TEST_F(AbstractAdManagerTest, CloseWithoutRewardIsACancelEvenWhenTheOpeningIsNotReported) {
    // The first video is watched; the second, from a network that skips the opening report,
    // closes early and must not count as rewarded by the first one's reward.
    Request("1");
    // The 60 extra frames take the test past the half-second wait after an ending, so the second
    // request is not refused for being too early.
    Frames(ads->showFrames + FRAMES_PER_SECOND);
    ads->reportsOpening = false;
    ads->rewardedEnding = RewardedEnding::ClosedEarly;
    ads->rewardedLoaded = true;
    TakeTrace();
    Request("2");
    Frames(ads->showFrames);
    EXPECT_EQ(TakeTrace(), (Trace{"ad_rewarded_start{placement=win_screen}", "requested",
                                  "network:showRewarded", "onClosed2", "guardCleared", "closedEvent",
                                  "ad_rewarded_cancel{placement=win_screen}", "canceled"}));
}

TEST_F(AbstractAdManagerTest, RewardedRequestWithoutCallbacksEndsCleanly) {
    for (RewardedEnding ending :
         {RewardedEnding::Watched, RewardedEnding::ClosedEarly, RewardedEnding::ShowFails}) {
        SCOPED_TRACE(static_cast<int>(ending));
        ads->rewardedEnding = ending;
        ads->rewardedLoaded = true;
        // All three callbacks are null, and each ending must still release the guard and log no
        // error.
        ads->TryShowRewardedVideo(nullptr, nullptr, nullptr, AdsPlacements::REWARDED_STICKER);
        Frames(ads->showFrames + FRAMES_PER_SECOND);
        EXPECT_FALSE(checker->IsUnderShowing());
    }
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(AbstractAdManagerTest, RewardedRequestWithNothingLoadedFailsOnceWithTheNotification) {
    ads->rewardedLoaded = false;
    // The failure event comes first, then the notification, then the error callback with code -1.
    // No "requested" entry appears, since the network was never asked.
    Request();
    EXPECT_EQ(TakeTrace(),
              (Trace{"ad_rewarded_fail{fail_reason=RewardedVideo is not ready, placement=win_screen}",
                     "notification", "onError:-1"}));  // the guard was never raised
    EXPECT_FALSE(checker->IsUnderShowing());
}

TEST_F(AbstractAdManagerTest, SecondRewardedRequestWhileShowingIsRefusedSilently) {
    Request("1");
    TakeTrace();
    Frames(5);
    Request("2");
    EXPECT_EQ(TakeTrace(), (Trace{"started", "onError2:-1"}));  // no event, no notification

    // Frame 35 in all, past the end at frame 30. The first request's callbacks must still be the
    // ones that run, so the refused one may not have replaced them.
    Frames(ads->showFrames);
    EXPECT_EQ(TakeTrace(), (Trace{"ad_rewarded_show{placement=win_screen}", "onSuccess1", "guardCleared",
                                  "rewarded", "onClosed1", "guardCleared", "closedEvent"}));
}

TEST_F(AbstractAdManagerTest, RewardedRequestRightAfterTheLastEndedWaitsHalfASecond) {
    Request("1");
    Frames(ads->showFrames);
    TakeTrace();
    ads->rewardedLoaded = true;

    // Half a second is 30 frames, so at 29 the request is refused although a video is loaded. Two
    // more make 31, and the refusal in between has not restarted the wait.
    Frames(29);
    Request("2");
    EXPECT_EQ(TakeTrace(), (Trace{"onError2:-1"}));
    Frames(2);  // past 0.5 s since the end
    Request("3");
    EXPECT_EQ(TakeTrace(),
              (Trace{"ad_rewarded_start{placement=win_screen}", "requested", "network:showRewarded"}));
}

TEST_F(AbstractAdManagerTest, SkipSwitchRewardsAtOnceWithoutTheNetwork) {
    ads->SetIsSkipRewardedVideo(true);
    Request();
    // Success and close both arrive within the call, each clearing the guard. No analytics, ad
    // event or network entry appears, and no interstitial cooldown starts.
    EXPECT_EQ(TakeTrace(), (Trace{"onSuccess", "guardCleared", "onClosed", "guardCleared"}));
    EXPECT_FALSE(checker->IsUnderShowing());
    EXPECT_EQ(log.Count(LogSeverity::Warning, "debug switch"), 1u);
    EXPECT_FALSE(ads->IsInterstitialCooldown());
}

// ---- interstitial ------------------------------------------------------------------------------

TEST_F(AbstractAdManagerTest, InterstitialRequestIsGatedBySwitchCooldownFlagAndLoad) {
    struct Case {
        const char* name;
        bool skip;
        bool coolingDown;
        int noAds;  // < 0: never stored
        bool loaded;
        bool shown;
        Trace trace;
        const char* logged;
    };
    const Trace started{"ad_interstitial_start{placement=cup_finished}", "interRequested",
                        "network:showInterstitial"};
    const Trace notReady{
        "ad_interstitial_fail{fail_reason=Interstitial is not ready, placement=cup_finished}"};
    // The rows also fix the order of the checks: with nothing loaded the failure is reported even
    // when ads are switched off, so readiness is looked at before the stored flag. The other
    // refusals send no event.
    const Case cases[] = {
        {"loaded", false, false, -1, true, true, started, nullptr},
        {"flag stored as 0", false, false, 0, true, true, started, nullptr},
        {"skip switch", true, false, -1, true, false, {}, "skipped by the debug switch"},
        {"cooling down", false, true, -1, true, false, {}, "Interstitial Cooldown"},
        {"no ads", false, false, 1, true, false, {}, nullptr},
        {"no ads, any non-zero value", false, false, 7, true, false, {}, nullptr},
        {"nothing loaded", false, false, -1, false, false, notReady, "!IsInterstitialReady()"},
        {"no ads, nothing loaded", false, false, 1, false, false, notReady, "!IsInterstitialReady()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->SetIsSkipInterstitial(c.skip);
        // Despite its name, ClearInterstitialTimer starts the cooldown; StopInterstitialCooldown
        // ends it.
        c.coolingDown ? ads->ClearInterstitialTimer() : ads->StopInterstitialCooldown();
        preferences->DeleteAll();
        if (c.noAds >= 0) {
            preferences->SetInt("no_ads", c.noAds);
        }
        // Set anew for each case, because the load that follows a shown ad would otherwise leave
        // it true.
        ads->interstitialLoaded = c.loaded;
        log.Clear();

        EXPECT_EQ(ads->ShowInterstitial(AdsPlacements::INTERSTITIAL_CUP_FINISHED), c.shown);
        EXPECT_EQ(TakeTrace(), c.trace);
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        Frames(ads->showFrames + 1);  // an interstitial that was shown ends
        TakeTrace();
    }
    EXPECT_TRUE(analytics->allDefaultTargetWithDefaults);
}

TEST_F(AbstractAdManagerTest, InterstitialEndingsReportAndLoadTheNext) {
    struct Case {
        bool showFails;
        Trace atEnd;
        bool coolsDown;
    };
    // Both endings ask for the next ad straight away, but only a normal close starts the cooldown.
    // The successful load leaves no further entry, as its ready report is not traced.
    const Case cases[] = {
        {false,
         {"ad_interstitial_show{placement=win_screen}", "interClosed", "network:loadInterstitial"},
         true},
        {true,
         {"ad_interstitial_fail{fail_reason=NO_FILL, placement=win_screen}", "interShowFailed",
          "network:loadInterstitial"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showFails);
        // Needed because a close in an earlier case starts the cooldown, which would refuse this
        // show.
        ads->StopInterstitialCooldown();
        ads->interstitialShowFails = c.showFails;
        ads->interstitialLoaded = true;
        ASSERT_TRUE(ads->ShowInterstitial(AdsPlacements::INTERSTITIAL_WIN_SCREEN));
        TakeTrace();
        Frames(ads->showFrames - 1);
        EXPECT_TRUE(trace.empty());
        Frames(1);
        EXPECT_EQ(TakeTrace(), c.atEnd);
        EXPECT_EQ(ads->IsInterstitialCooldown(), c.coolsDown);
    }
}

TEST_F(AbstractAdManagerTest, CooldownLastsItsTimeoutFromTheLastRestart) {
    // 1800 frames: a request is refused at 1799 and accepted at 1800.
    constexpr int COOLDOWN_FRAMES = 30 * FRAMES_PER_SECOND;
    // More than a query: when allowed it really shows an ad, which then needs its frames to close
    // and starts a new cooldown.
    const auto offered = [this] { return ads->ShowInterstitial(AdsPlacements::INTERSTITIAL_RESTART_LEVEL); };

    ads->ClearInterstitialTimer();
    Frames(COOLDOWN_FRAMES - 1);
    EXPECT_FALSE(offered());
    Frames(1);
    EXPECT_TRUE(offered());

    // Shown at once above, so the close starts the cooldown again, counted from the close.
    Frames(ads->showFrames);
    EXPECT_TRUE(ads->IsInterstitialCooldown());
    Frames(COOLDOWN_FRAMES - 1);
    EXPECT_FALSE(offered());
    Frames(1);
    EXPECT_TRUE(offered());
    Frames(ads->showFrames);

    // A second start 20 s in extends the cooldown to 30 s from that start.
    ads->StopInterstitialCooldown();
    ads->ClearInterstitialTimer();
    Frames(20 * FRAMES_PER_SECOND);
    ads->ClearInterstitialTimer();
    // By now 1200 + 1799 = 2999 frames have passed since the first start. That cooldown alone
    // would have ended at 1800, so the refusal proves the second start counts.
    Frames(COOLDOWN_FRAMES - 1);
    EXPECT_FALSE(offered());
    EXPECT_GT(log.Count(LogSeverity::Info, "Interstitial Cooldown"), 0u);
    Frames(1);
    EXPECT_TRUE(offered());
    Frames(ads->showFrames);

    // The timeout is read when the cooldown starts (a remote value may have changed it).
    config->m_interstitialTimeout = 10.0f;
    ads->ClearInterstitialTimer();
    // 599 frames, one short of the new 10 s timeout.
    Frames(10 * FRAMES_PER_SECOND - 1);
    EXPECT_TRUE(ads->IsInterstitialCooldown());
    Frames(1);
    EXPECT_FALSE(ads->IsInterstitialCooldown());

    // Stopping ends it at once.
    ads->ClearInterstitialTimer();
    ads->StopInterstitialCooldown();
    EXPECT_TRUE(offered());
}

TEST_F(AbstractAdManagerTest, RewardedCloseCoolsInterstitialsDown) {
    ads->rewardedEnding = RewardedEnding::ClosedEarly;
    Request();
    // The close at frame 30 starts the cooldown even though the video gave no reward, so the 30 s
    // are counted from here.
    Frames(ads->showFrames);
    Frames(30 * FRAMES_PER_SECOND - 1);
    EXPECT_FALSE(ads->ShowInterstitial(AdsPlacements::INTERSTITIAL_WIN_SCREEN));
    Frames(1);
    EXPECT_TRUE(ads->ShowInterstitial(AdsPlacements::INTERSTITIAL_WIN_SCREEN));
}

TEST_F(AbstractAdManagerTest, FailedInterstitialLoadIsRetriedAfterTheReloadDelay) {
    constexpr int RELOAD_FRAMES = 5 * FRAMES_PER_SECOND;
    ads->interstitialLoadSucceeds = false;
    // The report comes inside this call, so the five-second delay, 300 frames, starts at once.
    ads->StartInterstitialLoad();  // fails at once
    EXPECT_EQ(TakeTrace(), (Trace{"network:loadInterstitial", "interLoadFailed"}));

    Frames(RELOAD_FRAMES - 1);
    EXPECT_TRUE(trace.empty());
    Frames(1);
    EXPECT_EQ(TakeTrace(), (Trace{"network:loadInterstitial", "interLoadFailed"}));
    // Counts retries, not failures: two loads have failed so far, but only the second was a retry.
    EXPECT_EQ(ads->InterstitialReloadAttempts(), 1);

    // A failure reported meanwhile restarts the delay rather than adding a second retry.
    Frames(100);
    // Comes 100 frames into a delay of 300. The retry is now due 300 frames from here, 400 after
    // the previous load, and the old one must not fire.
    ads->InterstitialAdLoadFailedEvent();
    TakeTrace();
    Frames(RELOAD_FRAMES - 1);
    EXPECT_TRUE(trace.empty());
    Frames(1);
    EXPECT_EQ(TakeTrace(), (Trace{"network:loadInterstitial", "interLoadFailed"}));
    EXPECT_EQ(ads->InterstitialReloadAttempts(), 2);

    // A load that succeeds resets the count; the retry after it is the only one scheduled.
    ads->interstitialLoadSucceeds = true;
    Frames(RELOAD_FRAMES);
    EXPECT_EQ(TakeTrace(), (Trace{"network:loadInterstitial"}));
    EXPECT_EQ(ads->InterstitialReloadAttempts(), 0);
    // Three whole delays without an entry show that success left no retry pending.
    Frames(3 * RELOAD_FRAMES);
    EXPECT_TRUE(trace.empty());
}

TEST_F(AbstractAdManagerTest, InterstitialReloadStopsAfterTheMostAttempts) {
    struct Case {
        int maxAttempts;
    };
    for (const Case c : {Case{3}, Case{100}}) {
        SCOPED_TRACE(c.maxAttempts);
        config->m_interstitialReloadMaxAttempts = c.maxAttempts;
        ads->interstitialLoadSucceeds = true;
        // Succeeds at once, which clears the attempts used up by the previous case before the
        // counters are set to zero.
        ads->StartInterstitialLoad();  // resets the count
        ads->interstitialLoads = 0;
        ads->interstitialLoadSucceeds = false;
        log.Clear();

        ads->StartInterstitialLoad();
        // Allows three delays more than the limit needs, so an extra retry would show. With a
        // limit of 3 that is 6 × 300 = 1800 frames and must give 4 loads: the first and three
        // retries.
        Frames((c.maxAttempts + 3) * 5 * FRAMES_PER_SECOND);
        EXPECT_EQ(ads->interstitialLoads, 1 + c.maxAttempts);
        EXPECT_EQ(ads->InterstitialReloadAttempts(), c.maxAttempts);
        // Exactly one warning, however long the test goes on after the limit.
        EXPECT_EQ(log.Count(LogSeverity::Warning, "Max interstitial reload attempts reached"), 1u);
        TakeTrace();
    }
}

// ---- ads-off flag and banner -------------------------------------------------------------------

TEST_F(AbstractAdManagerTest, NoAdsFlagSpareRewardedVideos) {
    preferences->SetInt("no_ads", 1);
    EXPECT_FALSE(ads->AreAdsAllowed());
    Request();
    Frames(ads->showFrames);
    EXPECT_EQ(TakeTrace(),
              (Trace{"ad_rewarded_start{placement=win_screen}", "requested", "network:showRewarded",
                     "started", "ad_rewarded_show{placement=win_screen}", "onSuccess", "guardCleared",
                     "rewarded", "onClosed", "guardCleared", "closedEvent"}));

    // Read afresh on every check: clearing the flag brings interstitials back at once.
    ads->StopInterstitialCooldown();
    // The cooldown from the rewarded video has just been stopped and an ad is loaded, so only the
    // flag can cause this refusal.
    EXPECT_FALSE(ads->ShowInterstitial(AdsPlacements::INTERSTITIAL_WIN_SCREEN));
    preferences->DeleteKey("no_ads");
    EXPECT_TRUE(ads->ShowInterstitial(AdsPlacements::INTERSTITIAL_WIN_SCREEN));
}

TEST_F(AbstractAdManagerTest, BannerIsShownOnlyWhenLoadedAndAllowed) {
    struct Case {
        const char* name;
        bool loaded;
        int noAds;
        Trace trace;
    };
    // The order matters: a reported load is remembered by the manager, so the rows without a
    // banner have to come first. With ads switched off, a loaded banner is not shown and another
    // load is asked for instead.
    const Case cases[] = {
        {"not loaded", false, 0, {"network:loadBanner"}},
        {"not loaded, no ads", false, 1, {"network:loadBanner"}},
        {"loaded, no ads", true, 1, {"network:loadBanner"}},
        {"loaded", true, 0, {"network:showBanner"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.loaded) {
            ads->BannerAdLoadedEvent();
        }
        preferences->SetInt("no_ads", c.noAds);
        ads->DisplayBanner();
        EXPECT_EQ(TakeTrace(), c.trace);
    }
}

TEST_F(AbstractAdManagerTest, BannerFailureAndClickAreReportedWithoutPlacement) {
    ads->interstitialLoaded = true;
    ASSERT_TRUE(ads->ShowInterstitial(AdsPlacements::INTERSTITIAL_WIN_SCREEN));  // remembers a placement
    TakeTrace();
    ads->BannerAdLoadFailedEvent("TIMEOUT");
    ads->BannerAdClickedEvent();
    // The interstitial's placement is still remembered but must not leak into the banner's failure
    // event. A click raises the ad event alone, with no analytics.
    EXPECT_EQ(TakeTrace(), (Trace{"ad_banner_fail{fail_reason=TIMEOUT}", "bannerClicked"}));
    EXPECT_TRUE(analytics->allDefaultTargetWithDefaults);
}

TEST_F(AbstractAdManagerTest, AdsDataIsSharedUntilRefused) {
    EXPECT_EQ(ads->SendStatus(), AnalyticsStatus::Enabled);
    struct Case {
        AnalyticsStatus status;
        bool shared;
    };
    // Only Disabled stops sharing; a status still awaiting an answer counts as shared. Starting
    // with the refusal also shows that sharing can come back.
    for (const Case c : {Case{AnalyticsStatus::Disabled, false}, Case{AnalyticsStatus::Awaiting, true},
                         Case{AnalyticsStatus::Enabled, true}}) {
        ads->OnShareAdsDataValueSet(c.status);
        EXPECT_EQ(ads->SendStatus(), c.status);
        EXPECT_EQ(ads->IsShareAdsData(), c.shared) << ToString(c.status);
    }
}

}  // namespace
}  // namespace tidora
