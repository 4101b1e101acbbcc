#pragma once

#include "services/remoteconfig/RemoteConfig.h"

namespace tidora {

// The ad timings every ad network's configuration shares; each has a remote key.
class AbstractAdConfig : public RemoteConfig {
public:
    // Least time between two interstitials, in seconds.
    float m_interstitialTimeout = 30.0f;
    float m_adsInterLoadTimeout = 10.0f;
    float m_adsBannerLoadTimeout = 10.0f;

protected:
    AbstractAdConfig() = default;

    void ListRemoteFields(RemoteFieldList& fields) override {
        fields.Float("interstitial_timeout", m_interstitialTimeout);
        fields.Float("ads_inter_load_timeout", m_adsInterLoadTimeout);
        fields.Float("ads_banner_load_timeout", m_adsBannerLoadTimeout);
    }
};

}  // namespace tidora
