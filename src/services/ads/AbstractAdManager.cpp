/*
 * Turns ad requests and the reports of an ad network into callbacks, events and analytics. A
 * rewarded or interstitial request passes its checks, stores its placement (and the callbacks, for
 * a rewarded video) and goes to a virtual show method; the adapter later calls the matching
 * `...Event` method, which works from what was stored. Two frame-loop timers run beside this: one
 * ends the interstitial cooldown, the other repeats a failed load. Inject() has to run before the
 * first rewarded request, which is refused without a state checker.
 */
#include "services/ads/AbstractAdManager.h"

#include <utility>

#include "data/StorageKeys.h"
#include "platform/log/Log.h"
#include "platform/storage/IPreferences.h"
#include "platform/time/FrameLoop.h"
#include "services/ads/AdsPlacements.h"
#include "services/ads/AdsStateChecker.h"
#include "services/analytics/AnalyticsEventNames.h"
#include "services/analytics/IAnalytics.h"

namespace tidora {
namespace {

constexpr const char* PLACEMENT = "placement";
constexpr const char* FAIL_REASON = "fail_reason";
// Shares the state checker's constant, so the text for a missing rewarded video is kept in one
// place.
constexpr const char* REWARDED_NOT_READY = AdsStateChecker::REWARDED_NOT_READY;
constexpr const char* INTERSTITIAL_NOT_READY = "Interstitial is not ready";

// Stands in when no configuration is bound, so that the timings keep their defaults.
class DefaultAdConfig final : public AbstractAdConfig {};

}  // namespace

// Any of the four may be null, and their users cope: no config means default timings, no analytics
// drops the events, no preferences means ads are allowed, and no loop means neither cooldown nor
// reload.
AbstractAdManager::AbstractAdManager(DependencyContainer& container)
    : m_adsConfig(container.Resolve<AbstractAdConfig>()),
      m_analytics(container.Resolve<IAnalytics>()),
      m_preferences(container.Resolve<IPreferences>()),
      m_loop(container.Resolve<FrameLoop>()) {}

void AbstractAdManager::Inject(DependencyContainer& container) {
    m_adsStateChecker = container.Resolve<IAdsStateChecker>();
}

const AbstractAdConfig& AbstractAdManager::AdsConfig() const {
    // Static, so the returned reference stays valid after the call.
    static const DefaultAdConfig DEFAULTS;
    if (m_adsConfig) {
        return *m_adsConfig;
    }
    return DEFAULTS;
}

bool AbstractAdManager::AreAdsAllowed() const {
    return m_preferences == nullptr ||
           m_preferences->GetInt(StorageKeys::NO_ADS, StorageKeys::NO_ADS_DEFAULT) == 0;
}

// ---- rewarded video ----------------------------------------------------------------------------

void AbstractAdManager::TryShowRewardedVideo(std::function<void()> onClosed,
                                             std::function<void()> onFinishedSuccess,
                                             std::function<void(const std::string&)> onError,
                                             const std::string& placement) {
    if (!m_adsStateChecker) {
        Log::Error("AbstractAdManager: no ads state checker; rewarded request refused");
    }
    if (!m_adsStateChecker || !m_adsStateChecker->IsAdsAvailable(placement)) {
        // This request has not marked the guard as showing yet, so onError is called directly,
        // without RewardVideoCallback().
        if (onError) {
            onError(AdsErrorCodes::NOTHING_SHOWN);
        }
        return;
    }
    // Set before the branches below, because each of them hands on or calls the wrapped callbacks
    // that release the guard again.
    m_adsStateChecker->SetIsUnderShowing(true);

    // Whichever of the three runs first ends the request for the guard.
    std::shared_ptr<IAdsStateChecker> checker = m_adsStateChecker;
    auto closed = EndingRewardedRequest(checker, std::move(onClosed));
    auto success = EndingRewardedRequest(checker, std::move(onFinishedSuccess));
    // The caller's handler runs first and the guard is released after it. The captured shared
    // pointer keeps the checker alive for as long as the callback is stored.
    auto error = [checker, onError = std::move(onError)](const std::string& code) {
        if (onError) {
            onError(code);
        }
        checker->RewardVideoCallback();
    };

    // Readiness is not checked here and nothing is stored: both callbacks run before this method
    // returns, success before closed, with no event or analytics from this class.
    if (m_isSkipRewardedVideo) {
        Log::Warning("Rewarded video skipped by the debug switch: rewarded at once");
        success();
        closed();
        return;
    }
    if (IsRewardedVideoReady()) {
        // Everything is stored before ShowRewardedVideo(), so a network that reports from inside
        // that call already finds this request's data.
        m_placement = placement;
        m_onRewardedVideoAdClosedCommonAction = std::move(closed);
        m_onRewardedVideoAdFinishedSuccessAction = std::move(success);
        m_onRewardedVideoAdErrorAction = std::move(error);
        // A network that never reports the opening must not inherit the last video's reward.
        m_rewardedVideoAdRewarded = false;
        SendEvent(AnalyticsEventNames::AD_REWARDED_START, placement);
        ShowRewardedVideo();
        return;
    }
    error(AdsErrorCodes::NOTHING_SHOWN);
    OnAdFailedEvent(AnalyticsEventNames::AD_REWARDED_FAIL, REWARDED_NOT_READY, placement);
}

void AbstractAdManager::ShowRewardedVideo() {
    m_eventRewardedVideoAdRequested.Raise();
}

void AbstractAdManager::RewardedVideoAvailabilityChangedEvent(bool available) {
    m_eventRewardedVideoAvailabilityChanged.Raise(available);
}

void AbstractAdManager::RewardedVideoAdOpenedEvent() {
    m_eventRewardedVideoAdStarted.Raise();
    m_rewardedVideoAdRewarded = false;
}

void AbstractAdManager::RewardedVideoAdClickedEvent() {
    m_eventRewardedVideoAdClicked.Raise();
}

// Each stored callback is taken out before it runs, so it runs once even if it asks for more.
void AbstractAdManager::RewardedVideoAdRewardedEvent() {
    // RewardedVideoAdClosedEvent() reads this flag to decide whether the video was cancelled, so a
    // reward reported after the close comes too late to hold back the cancel event.
    m_rewardedVideoAdRewarded = true;
    SendEvent(AnalyticsEventNames::AD_REWARDED_SHOW, m_placement);
    if (auto success = std::exchange(m_onRewardedVideoAdFinishedSuccessAction, nullptr)) {
        success();
    }
    m_eventRewardedVideoAdRewarded.Raise();
}

void AbstractAdManager::RewardedVideoAdClosedEvent() {
    // Closing a rewarded video also starts the interstitial cooldown, so an interstitial does not
    // follow straight after it.
    StartInterstitialCooldown();
    if (auto closed = std::exchange(m_onRewardedVideoAdClosedCommonAction, nullptr)) {
        closed();
    }
    m_eventRewardedVideoAdClosed.Raise();
    if (!m_rewardedVideoAdRewarded) {
        SendEvent(AnalyticsEventNames::AD_REWARDED_CANCEL, m_placement);
        m_eventRewardedVideoAdCanceled.Raise();
    }
}

void AbstractAdManager::RewardedVideoAdShowFailedEvent(const std::string& errorCode) {
    // Sent before the callback, which may start another request and overwrite m_placement.
    OnAdFailedEvent(AnalyticsEventNames::AD_REWARDED_FAIL, errorCode, m_placement);
    if (auto error = std::exchange(m_onRewardedVideoAdErrorAction, nullptr)) {
        error(errorCode);
    }
    m_eventRewardedVideoAdShowFailed.Raise();
}

// ---- interstitial ------------------------------------------------------------------------------

bool AbstractAdManager::ShowInterstitial(const std::string& placement) {
    // A refusal by the skip switch or the cooldown sends no analytics; only an interstitial that
    // is not loaded counts as a failure below.
    if (m_isSkipInterstitial) {
        Log::Warning("Interstitial skipped by the debug switch");
        return false;
    }
    if (m_isInterstitialCooldown) {
        Log::Info("Interstitial Cooldown");
        return false;
    }
    const bool ready = IsInterstitialReady();
    if (ready && AreAdsAllowed()) {
        m_placement = placement;
        SendEvent(AnalyticsEventNames::AD_INTERSTITIAL_START, placement);
        ShowInterstitial();
        // True means the request was handed to ShowInterstitial(), not that the ad appeared; a
        // failure arrives later through InterstitialAdShowFailedEvent().
        return true;
    }
    if (ready) {
        return false;  // the player has no ads
    }
    Log::Info("!IsInterstitialReady()");
    OnAdFailedEvent(AnalyticsEventNames::AD_INTERSTITIAL_FAIL, INTERSTITIAL_NOT_READY, placement);
    return false;
}

void AbstractAdManager::ShowInterstitial() {
    m_eventInterstitialAdRequested.Raise();
}

void AbstractAdManager::InterstitialAdClosedEvent() {
    // The cooldown counts from the close, not from the showing, and starts before the event is
    // raised, so a listener that asks for another interstitial at once is refused.
    StartInterstitialCooldown();
    SendEvent(AnalyticsEventNames::AD_INTERSTITIAL_SHOW, m_placement);
    m_eventInterstitialAdClosed.Raise();
    // The shown interstitial is used up, so the next one is requested right away.
    LoadInterstitial();
}

// A failed showing starts no cooldown, so the next request can go through as soon as an
// interstitial is loaded.
void AbstractAdManager::InterstitialAdShowFailedEvent(const std::string& errorCode) {
    OnAdFailedEvent(AnalyticsEventNames::AD_INTERSTITIAL_FAIL, errorCode, m_placement);
    m_eventInterstitialAdShowFailed.Raise();
    LoadInterstitial();
}

void AbstractAdManager::CallEventInterstitialAdShowFailed() {
    m_eventInterstitialAdShowFailed.Raise();
}

void AbstractAdManager::InterstitialAdReadyEvent() {
    // Only a successful load resets the count, so the limit applies to retries in a row: after 99
    // of 100, one success gives the full 100 again.
    m_interstitialReloadAttempts = 0;
}

void AbstractAdManager::InterstitialAdClickedEvent() {
    m_eventInterstitialAdClicked.Raise();
}

void AbstractAdManager::InterstitialAdLoadFailedEvent() {
    m_eventInterstitialAdLoadFailed.Raise();
    ScheduleInterstitialReload();
}

void AbstractAdManager::ScheduleInterstitialReload() {
    // The count grows when a retry fires, not when it is scheduled. With the defaults of 100
    // attempts and 5 seconds, 100 retries run over at least 500 seconds, and the failure of the
    // last one stops here. A limit of 0 turns retries off.
    if (m_interstitialReloadAttempts >= AdsConfig().IntersitialReloadMaxAttempts()) {
        Log::Warning("Max interstitial reload attempts reached");
        return;
    }
    // Drops a retry that is still waiting, so two failures in quick succession lead to one reload
    // and not two.
    m_interReload.Dispose();
    if (!m_loop) {
        Log::Error("AbstractAdManager: no frame loop; the interstitial is not reloaded");
        return;
    }
    m_interReload = m_loop->After(static_cast<float>(AdsConfig().InterstitialReloadTimeoutSec()), [this] {
        ++m_interstitialReloadAttempts;
        LoadInterstitial();
    });
}

// ---- cooldown ----------------------------------------------------------------------------------

// A restart always counts the full time from now, with the timeout as it is now.
void AbstractAdManager::StartInterstitialCooldown() {
    m_interCooldown.Dispose();
    if (!m_loop) {
        Log::Error("AbstractAdManager: no frame loop; interstitials have no cooldown");
        // Without a loop nothing could clear the flag later, and interstitials would stay blocked.
        m_isInterstitialCooldown = false;
        return;
    }
    m_isInterstitialCooldown = true;
    m_interCooldown =
        m_loop->After(AdsConfig().InterstitialTimeout(), [this] { m_isInterstitialCooldown = false; });
}

void AbstractAdManager::StopInterstitialCooldown() {
    // Cleared by hand, because the disposed timer will no longer do it.
    m_isInterstitialCooldown = false;
    m_interCooldown.Dispose();
}

// ---- banner ------------------------------------------------------------------------------------

void AbstractAdManager::DisplayBanner() {
    if (AreAdsAllowed() && m_isBannerLoaded) {
        ShowBanner();
    } else {
        LoadBanner();
    }
}

void AbstractAdManager::BannerAdLoadedEvent() {
    // Nothing in this class sets this back to false, so after the first load DisplayBanner() goes
    // straight to ShowBanner() while ads are allowed.
    m_isBannerLoaded = true;
}

void AbstractAdManager::BannerAdClickedEvent() {
    m_eventBannerAdClicked.Raise();
}

void AbstractAdManager::BannerAdLoadFailedEvent(const std::string& errorCode) {
    // A banner has no placement, so the empty one keeps that parameter out of the event.
    OnAdFailedEvent(AnalyticsEventNames::AD_BANNER_FAIL, errorCode, {});
}

// ---- analytics ---------------------------------------------------------------------------------

void AbstractAdManager::OnAdFailedEvent(const std::string& eventName, const std::string& errorCode,
                                        const std::string& placement) {
    if (!m_analytics) {
        return;
    }
    AnalyticsParameters parameters{{FAIL_REASON, errorCode}};
    // An empty placement is left out instead of being sent as an empty value.
    if (!placement.empty()) {
        parameters.Add(PLACEMENT, placement);
    }
    m_analytics->CustomEvent(eventName, parameters, AnalyticsType::Default, true);
}

// Does the same as OnAdFailedEvent() for outcomes without a failure reason; with an empty
// placement the event goes out with no parameters.
void AbstractAdManager::SendEvent(const std::string& eventName, const std::string& placement) {
    if (!m_analytics) {
        return;
    }
    AnalyticsParameters parameters;
    if (!placement.empty()) {
        parameters.Add(PLACEMENT, placement);
    }
    m_analytics->CustomEvent(eventName, parameters, AnalyticsType::Default, true);
}

}  // namespace tidora
