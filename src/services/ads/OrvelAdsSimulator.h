#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/container/DependencyContainer.h"
#include "platform/reactive/Disposable.h"
#include "services/ads/IAds.h"
#include "services/ads/IAdsStateChecker.h"
#include "services/ads/OrvelAdsSimulationConfig.h"

namespace tidora {

class FrameLoop;

// Answers the ads contract without any ad network, where none runs. It shows nothing: a rewarded
// request plays out as a short timed sequence of the events and callbacks a network would produce,
// with the outcome taken from the simulation config. Interstitials and banners are not simulated.
class OrvelAdsSimulator : public IAds {
public:
    explicit OrvelAdsSimulator(DependencyContainer& container);
    OrvelAdsSimulator(std::shared_ptr<OrvelAdsSimulationConfig> simulationConfig,
                      std::shared_ptr<IAdsStateChecker> adsStateChecker, std::shared_ptr<FrameLoop> loop);
    ~OrvelAdsSimulator() override = default;

    // The state checker refers back to the ads service, so it is resolved after construction.
    void Inject(DependencyContainer& container);

    Event<bool>& EventRewardedVideoAvailabilityChanged() override {
        return m_eventRewardedVideoAvailabilityChanged;
    }
    Event<>& EventRewardedVideoAdRequested() override { return m_eventRewardedVideoAdRequested; }
    Event<>& EventRewardedVideoAdShowFailed() override { return m_eventRewardedVideoAdShowFailed; }
    Event<>& EventRewardedVideoAdStarted() override { return m_eventRewardedVideoAdStarted; }
    Event<>& EventRewardedVideoAdRewarded() override { return m_eventRewardedVideoAdRewarded; }
    Event<>& EventRewardedVideoAdCanceled() override { return m_eventRewardedVideoAdCanceled; }
    Event<>& EventRewardedVideoAdClosed() override { return m_eventRewardedVideoAdClosed; }
    Event<>& EventInterstitialAdRequested() override { return m_eventInterstitialAdRequested; }
    Event<>& EventRewardedVideoAdClicked() override { return m_eventRewardedVideoAdClicked; }
    Event<>& EventInterstitialAdClicked() override { return m_eventInterstitialAdClicked; }
    Event<>& EventInterstitialAdClosed() override { return m_eventInterstitialAdClosed; }
    Event<>& EventInterstitialAdShowFailed() override { return m_eventInterstitialAdShowFailed; }
    Event<>& EventBannerAdClicked() override { return m_eventBannerAdClicked; }

    // Stored for the debug page; the simulator never reads them.
    bool IsSkipRewardedVideo() const override { return m_isSkipRewardedVideo; }
    void SetIsSkipRewardedVideo(bool value) override { m_isSkipRewardedVideo = value; }
    bool IsSkipInterstitial() const override { return m_isSkipInterstitial; }
    void SetIsSkipInterstitial(bool value) override { m_isSkipInterstitial = value; }

    bool IsRewardedVideoAvailable() const override;
    bool IsInterstitialAvailable() const override { return true; }

    void TryShowRewardedVideo(std::function<void()> onClosed, std::function<void()> onFinishedSuccess,
                              std::function<void(const std::string&)> onError,
                              const std::string& placement) override;
    // Nothing is simulated: always false, and no event follows.
    bool ShowInterstitial(const std::string& /*placement*/) override { return false; }
    void DisplayBanner() override {}
    void HideBanner() override {}
    void ClearInterstitialTimer() override {}
    void StopInterstitialCooldown() override {}
    void OnShareAdsDataValueSet(AnalyticsStatus /*status*/) override {}

    bool IsRewardShowing() const { return m_isRewardShowing; }

    // The two possible endings of the request in progress, rebuilt by every accepted request.
    std::function<void()> RewardWatchedCallback;
    std::function<void()> RewardClosedCallback;

private:
    void RunSimulation(std::function<void()> ending);
    void EndSimulation();

    Event<bool> m_eventRewardedVideoAvailabilityChanged;
    Event<> m_eventRewardedVideoAdRequested;
    Event<> m_eventRewardedVideoAdShowFailed;
    Event<> m_eventRewardedVideoAdStarted;
    Event<> m_eventRewardedVideoAdRewarded;
    Event<> m_eventRewardedVideoAdCanceled;
    Event<> m_eventRewardedVideoAdClosed;
    Event<> m_eventInterstitialAdRequested;
    Event<> m_eventRewardedVideoAdClicked;
    Event<> m_eventInterstitialAdClicked;
    Event<> m_eventInterstitialAdClosed;
    Event<> m_eventInterstitialAdShowFailed;
    Event<> m_eventBannerAdClicked;

    std::shared_ptr<OrvelAdsSimulationConfig> m_simulationConfig;
    bool m_isRewardShowing = false;
    bool m_isSkipRewardedVideo = false;
    bool m_isSkipInterstitial = false;
    std::shared_ptr<IAdsStateChecker> m_adsStateChecker;

    std::function<void()> m_pendingEnding;  // the ending the running timer will play
    std::shared_ptr<FrameLoop> m_loop;
    Disposable m_endTimer;  // cancelled with the simulator
};

}  // namespace tidora
