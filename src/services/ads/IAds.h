#pragma once

#include <functional>
#include <string>

#include "platform/reactive/Event.h"
#include "services/analytics/AnalyticsStatus.h"

namespace tidora {

// The one way the game reaches ads: interstitials, rewarded videos and a banner. Every member is
// called on the main thread, and every event and callback is delivered there.
class IAds {
public:
    virtual ~IAds() = default;

    // ---- events (Subscribe returns the handle that unsubscribes) -------------------------------
    // The availability of a rewarded video changed: false when a new load starts, true when loaded.
    virtual Event<bool>& EventRewardedVideoAvailabilityChanged() = 0;
    virtual Event<>& EventRewardedVideoAdShowFailed() = 0;
    virtual Event<>& EventRewardedVideoAdRequested() = 0;  // handed to the ad network
    virtual Event<>& EventRewardedVideoAdStarted() = 0;    // on screen
    virtual Event<>& EventRewardedVideoAdRewarded() = 0;   // the reward was earned
    virtual Event<>& EventRewardedVideoAdClicked() = 0;
    // Left the screen without a reward; raised after EventRewardedVideoAdClosed.
    virtual Event<>& EventRewardedVideoAdCanceled() = 0;
    virtual Event<>& EventRewardedVideoAdClosed() = 0;  // left the screen
    virtual Event<>& EventInterstitialAdRequested() = 0;
    virtual Event<>& EventInterstitialAdClicked() = 0;
    virtual Event<>& EventInterstitialAdClosed() = 0;
    virtual Event<>& EventInterstitialAdShowFailed() = 0;
    virtual Event<>& EventBannerAdClicked() = 0;

    // ---- state ---------------------------------------------------------------------------------
    virtual bool IsSkipRewardedVideo() const = 0;  // debug switch
    virtual void SetIsSkipRewardedVideo(bool value) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;  // a rewarded video can be shown now
    virtual bool IsSkipInterstitial() const = 0;        // debug switch
    virtual void SetIsSkipInterstitial(bool value) = 0;
    virtual bool IsInterstitialAvailable() const = 0;  // an interstitial can be shown now

    // ---- operations ----------------------------------------------------------------------------
    // `onFinishedSuccess` runs once when the reward is earned, `onClosed` once when the ad is gone,
    // `onError` gets "-1" when nothing could be shown or the network's error name when showing
    // failed. Any of them may be empty; none runs more than once.
    virtual void TryShowRewardedVideo(std::function<void()> onClosed, std::function<void()> onFinishedSuccess,
                                      std::function<void(const std::string&)> onError,
                                      const std::string& placement) = 0;
    // True when an interstitial was started: exactly one of EventInterstitialAdClosed or
    // EventInterstitialAdShowFailed follows. False: nothing follows, the caller goes on at once.
    virtual bool ShowInterstitial(const std::string& placement) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    // Starts (or restarts) the interstitial cooldown, during which ShowInterstitial answers false.
    virtual void ClearInterstitialTimer() = 0;
    virtual void StopInterstitialCooldown() = 0;
    // The player's advertising-data consent, passed on to the ad network.
    virtual void OnShareAdsDataValueSet(AnalyticsStatus status) = 0;
};

}  // namespace tidora
