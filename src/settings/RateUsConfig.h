#pragma once

#include "services/remoteconfig/RemoteConfig.h"

namespace tidora {

// When the rate-us prompt may first be offered.
class RateUsConfig : public RemoteConfig {
public:
    // The number of completed levels after which the prompt may be shown.
    int RateUsShowAfter = 2;

protected:
    void ListRemoteFields(RemoteFieldList& fields) override {
        fields.Int("rate_us_show_after_level", RateUsShowAfter);
    }
};

}  // namespace tidora
