/*
 * Replaces the ad service in tests: interstitial requests are noted and answered from a preset
 * flag, and a rewarded video fails at once. Showing an ad raises no event, so code that waits for
 * a closing goes on only when the test raises it.
 */
#pragma once

#include <string>
#include <vector>

#include "services/ads/IAds.h"

namespace tidora::test {

// Ads whose interstitials are accepted or declined as the test says; the test raises the closing
// or failure itself.
class ScriptedAds : public IAds {
public:
    // Sets both the reported availability and the answer of ShowInterstitial, so the two agree.
    bool acceptInterstitials = false;
    // Placements in the order asked for, with repeats and declined requests included.
    std::vector<std::string> interstitialPlacements;

    Event<bool>& EventRewardedVideoAvailabilityChanged() override { return m_availability; }
    // The rewarded events share one array, a separate slot for each getter, so a further event
    // needs a larger array.
    Event<>& EventRewardedVideoAdShowFailed() override { return m_rewarded[0]; }
    Event<>& EventRewardedVideoAdRequested() override { return m_rewarded[1]; }
    Event<>& EventRewardedVideoAdStarted() override { return m_rewarded[2]; }
    Event<>& EventRewardedVideoAdRewarded() override { return m_rewarded[3]; }
    Event<>& EventRewardedVideoAdClicked() override { return m_rewarded[4]; }
    Event<>& EventRewardedVideoAdCanceled() override { return m_rewarded[5]; }
    Event<>& EventRewardedVideoAdClosed() override { return m_rewarded[6]; }
    Event<>& EventInterstitialAdRequested() override { return m_interstitialRequested; }
    Event<>& EventInterstitialAdClicked() override { return m_interstitialClicked; }
    Event<>& EventInterstitialAdClosed() override { return interstitialClosed; }
    Event<>& EventInterstitialAdShowFailed() override { return interstitialFailed; }
    Event<>& EventBannerAdClicked() override { return m_bannerClicked; }

    bool IsSkipRewardedVideo() const override { return false; }
    void SetIsSkipRewardedVideo(bool) override {}
    bool IsRewardedVideoAvailable() const override { return false; }
    bool IsSkipInterstitial() const override { return false; }
    void SetIsSkipInterstitial(bool) override {}
    bool IsInterstitialAvailable() const override { return acceptInterstitials; }

    void TryShowRewardedVideo(std::function<void()>, std::function<void()>,
                              std::function<void(const std::string&)> onError, const std::string&) override {
        // An empty std::function throws when called, hence the test. The error arrives before this
        // method returns, and the other two callbacks are never run.
        if (onError) {
            onError("-1");
        }
    }
    bool ShowInterstitial(const std::string& placement) override {
        // Noted before the answer, so a declined request is recorded too.
        interstitialPlacements.push_back(placement);
        return acceptInterstitials;
    }
    void DisplayBanner() override {}
    void HideBanner() override {}
    void ClearInterstitialTimer() override {}
    void StopInterstitialCooldown() override {}
    void OnShareAdsDataValueSet(AnalyticsStatus) override {}

    // Public, unlike the events below, so that a test can raise them.
    Event<> interstitialClosed;
    Event<> interstitialFailed;

private:
    Event<bool> m_availability;
    Event<> m_rewarded[7];
    Event<> m_interstitialRequested;
    Event<> m_interstitialClicked;
    Event<> m_bannerClicked;
};

}  // namespace tidora::test
