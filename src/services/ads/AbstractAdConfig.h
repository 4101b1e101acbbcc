#pragma once

#include "services/ads/BannerPosition.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace tidora {

// The ad timings and banner settings every ad network's configuration shares. The first three
// have remote keys.
class AbstractAdConfig : public RemoteConfig {
public:
    // Least time between two interstitials, in seconds.
    float m_interstitialTimeout = 30.0f;
    // Travel with the remote values for the network adapters; nothing here reads them.
    float m_adsInterLoadTimeout = 10.0f;
    float m_adsBannerLoadTimeout = 10.0f;
    // The manager's own retry of a failed interstitial load: the delay, and the most retries.
    int m_interstitialReloadTimeoutSec = 5;
    int m_interstitialReloadMaxAttempts = 100;
    // Load the banner as soon as the ad network is ready.
    bool m_enableBannerOnStart = false;
    tidora::BannerPosition m_bannerPosition = tidora::BannerPosition::Bottom;

    float InterstitialTimeout() const { return m_interstitialTimeout; }
    float AdsInterLoadTimeout() const { return m_adsInterLoadTimeout; }
    float AdsBannerLoadTimeout() const { return m_adsBannerLoadTimeout; }
    int InterstitialReloadTimeoutSec() const { return m_interstitialReloadTimeoutSec; }
    int IntersitialReloadMaxAttempts() const { return m_interstitialReloadMaxAttempts; }
    bool EnableBannerOnStart() const { return m_enableBannerOnStart; }
    tidora::BannerPosition BannerPosition() const { return m_bannerPosition; }

protected:
    AbstractAdConfig() = default;

    void ListRemoteFields(RemoteFieldList& fields) override {
        fields.Float("interstitial_timeout", m_interstitialTimeout);
        fields.Float("ads_inter_load_timeout", m_adsInterLoadTimeout);
        fields.Float("ads_banner_load_timeout", m_adsBannerLoadTimeout);
    }
};

}  // namespace tidora
