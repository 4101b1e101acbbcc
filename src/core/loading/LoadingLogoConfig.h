#pragma once

namespace tidora {

// Whether start-up shows the publisher's splash and logo and ends the loading screen itself.
struct LoadingLogoConfig {
    bool m_useVantrelLoadings = false;

    bool UseVantrelLoadings() const { return m_useVantrelLoadings; }
    void SetUseVantrelLoadings(bool use) { m_useVantrelLoadings = use; }
};

}  // namespace tidora
