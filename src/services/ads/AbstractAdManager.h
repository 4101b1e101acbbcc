#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/container/DependencyContainer.h"
#include "platform/container/IDisposableService.h"
#include "platform/container/IInitializable.h"
#include "platform/reactive/Disposable.h"
#include "services/ads/AbstractAdConfig.h"
#include "services/ads/IAds.h"
#include "services/ads/IAdsStateChecker.h"
#include "services/analytics/AnalyticsStatus.h"

namespace tidora {

class FrameLoop;
class IAnalytics;
class IPreferences;

// The network-independent half of every ad network: it decides whether a request may be shown
// (the debug skip switches, the interstitial cooldown, the player's ads-off flag, the guard
// against overlapping rewarded requests), keeps the callbacks of the rewarded video in progress,
// retries failed interstitial loads, and sends the analytics event of every ad outcome.
//
// A network adapter derives from it, answers the abstract operations with its network's calls,
// and reports what the network does through the protected `...Event` operations, on the main
// thread. An adapter that overrides ShowRewardedVideo() or ShowInterstitial() calls the base
// first; one that overrides ShowInterstitial() also writes `using AbstractAdManager::ShowInterstitial;`
// so that the placement overload stays visible on the adapter's own type.
class AbstractAdManager : public IAds, public IInitializable, public IDisposableService {
public:
    // The config, the analytics, the preferences and the frame loop of the container.
    explicit AbstractAdManager(DependencyContainer& container);
    ~AbstractAdManager() override = default;
    AbstractAdManager(const AbstractAdManager&) = delete;
    AbstractAdManager& operator=(const AbstractAdManager&) = delete;

    // The state checker refers back to the ads service, so it is resolved after construction.
    virtual void Inject(DependencyContainer& container);

    // ---- events --------------------------------------------------------------------------------
    Event<bool>& EventRewardedVideoAvailabilityChanged() override {
        return m_eventRewardedVideoAvailabilityChanged;
    }
    Event<>& EventRewardedVideoAdRequested() override { return m_eventRewardedVideoAdRequested; }
    Event<>& EventRewardedVideoAdStarted() override { return m_eventRewardedVideoAdStarted; }
    Event<>& EventRewardedVideoAdShowFailed() override { return m_eventRewardedVideoAdShowFailed; }
    Event<>& EventRewardedVideoAdClicked() override { return m_eventRewardedVideoAdClicked; }
    Event<>& EventRewardedVideoAdRewarded() override { return m_eventRewardedVideoAdRewarded; }
    Event<>& EventRewardedVideoAdCanceled() override { return m_eventRewardedVideoAdCanceled; }
    Event<>& EventRewardedVideoAdClosed() override { return m_eventRewardedVideoAdClosed; }
    Event<>& EventInterstitialAdRequested() override { return m_eventInterstitialAdRequested; }
    Event<>& EventInterstitialAdClicked() override { return m_eventInterstitialAdClicked; }
    Event<>& EventInterstitialAdClosed() override { return m_eventInterstitialAdClosed; }
    Event<>& EventInterstitialAdShowFailed() override { return m_eventInterstitialAdShowFailed; }
    // An interstitial failed to load (before the manager's retry is scheduled).
    Event<>& EventInterstitialAdLoadFailed() { return m_eventInterstitialAdLoadFailed; }
    Event<>& EventBannerAdClicked() override { return m_eventBannerAdClicked; }

    // ---- state ---------------------------------------------------------------------------------
    bool IsSkipRewardedVideo() const override { return m_isSkipRewardedVideo; }
    void SetIsSkipRewardedVideo(bool value) override { m_isSkipRewardedVideo = value; }
    bool IsSkipInterstitial() const override { return m_isSkipInterstitial; }
    void SetIsSkipInterstitial(bool value) override { m_isSkipInterstitial = value; }
    bool IsRewardedVideoAvailable() const override { return IsRewardedVideoReady(); }
    bool IsInterstitialAvailable() const override { return IsInterstitialReady(); }

    // The player's advertising-data consent as last reported; it is shared until refused.
    AnalyticsStatus SendStatus() const { return m_sendStatus; }
    bool IsShareAdsData() const { return AnalyticsStatusExtension::IsEnabled(m_sendStatus); }
    // False when the preferences hold a non-zero "no ads" flag; read afresh on every check.
    // Only interstitials and the banner are suppressed, never a rewarded video the player asks for.
    bool AreAdsAllowed() const;
    bool IsInterstitialCooldown() const { return m_isInterstitialCooldown; }
    int InterstitialReloadAttempts() const { return m_interstitialReloadAttempts; }

    // ---- operations ----------------------------------------------------------------------------
    void TryShowRewardedVideo(std::function<void()> onClosed, std::function<void()> onFinishedSuccess,
                              std::function<void(const std::string&)> onError,
                              const std::string& placement) override;
    bool ShowInterstitial(const std::string& placement) override;
    void DisplayBanner() override;
    void HideBanner() override = 0;
    void ClearInterstitialTimer() override { StartInterstitialCooldown(); }
    void StopInterstitialCooldown() override;
    // The base keeps the status; an adapter also tells its network, calling the base.
    void OnShareAdsDataValueSet(AnalyticsStatus status) override { m_sendStatus = status; }

    void Initialize() override { OnInitialize(); }
    void Dispose() override {}

    // The ad network's name, for logs and revenue events.
    virtual std::string AdSystemName() const = 0;

    // Sends the failure event `eventName` with "fail_reason" and, when there is one, "placement".
    // Also used by the rewarded guard when it refuses a request because nothing is loaded.
    void OnAdFailedEvent(const std::string& eventName, const std::string& errorCode,
                         const std::string& placement);

protected:
    // ---- what the adapter answers ----------------------------------------------------------------
    // Hand the loaded rewarded video / interstitial to the network; the base raises the
    // matching "requested" event.
    virtual void ShowRewardedVideo();
    virtual void ShowInterstitial();
    virtual void ShowBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadBanner() = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void OnInitialize() = 0;

    // ---- what the adapter reports --------------------------------------------------------------
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClickedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdShowFailedEvent(const std::string& errorCode);
    void InterstitialAdLoadFailedEvent();
    void InterstitialAdShowFailedEvent(const std::string& errorCode);
    // Only the event, for an adapter that finds out itself that it cannot show.
    void CallEventInterstitialAdShowFailed();
    void InterstitialAdClosedEvent();
    void InterstitialAdReadyEvent();
    void InterstitialAdClickedEvent();
    void BannerAdLoadedEvent();
    void BannerAdClickedEvent();
    void BannerAdLoadFailedEvent(const std::string& errorCode);

    const AbstractAdConfig& AdsConfig() const;
    // The placement of the ad being shown: the last accepted request's, of either kind.
    const std::string& Placement() const { return m_placement; }

private:
    void SendEvent(const std::string& eventName, const std::string& placement);
    void StartInterstitialCooldown();
    void ScheduleInterstitialReload();

    Event<bool> m_eventRewardedVideoAvailabilityChanged;
    Event<> m_eventRewardedVideoAdRequested;
    Event<> m_eventRewardedVideoAdStarted;
    Event<> m_eventRewardedVideoAdShowFailed;
    Event<> m_eventRewardedVideoAdClicked;
    Event<> m_eventRewardedVideoAdRewarded;
    Event<> m_eventRewardedVideoAdCanceled;
    Event<> m_eventRewardedVideoAdClosed;
    Event<> m_eventInterstitialAdRequested;
    Event<> m_eventInterstitialAdClicked;
    Event<> m_eventInterstitialAdClosed;
    Event<> m_eventInterstitialAdShowFailed;
    Event<> m_eventInterstitialAdLoadFailed;
    Event<> m_eventBannerAdClicked;

    std::shared_ptr<AbstractAdConfig> m_adsConfig;
    std::shared_ptr<IAnalytics> m_analytics;
    std::shared_ptr<IPreferences> m_preferences;
    std::shared_ptr<FrameLoop> m_loop;

    std::string m_placement;
    bool m_isBannerLoaded = false;
    int m_interstitialReloadAttempts = 0;
    bool m_isInterstitialCooldown = false;
    bool m_rewardedVideoAdRewarded = false;

    // The rewarded video in progress; each already clears the guard, and each runs at most once.
    std::function<void()> m_onRewardedVideoAdClosedCommonAction;
    std::function<void()> m_onRewardedVideoAdFinishedSuccessAction;
    std::function<void(const std::string&)> m_onRewardedVideoAdErrorAction;

    Disposable m_interCooldown;
    Disposable m_interReload;

    bool m_isSkipRewardedVideo = false;
    bool m_isSkipInterstitial = false;
    AnalyticsStatus m_sendStatus = AnalyticsStatus::Enabled;

    std::shared_ptr<IAdsStateChecker> m_adsStateChecker;
};

}  // namespace tidora
