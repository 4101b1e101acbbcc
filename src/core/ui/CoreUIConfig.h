#pragma once

namespace tidora {

// Tuning of the core UI, a data asset ("Tidora.Core.UI.CoreUIConfig").
struct CoreUIConfig {
    // How long a notification popup stays up.
    float NotificationLifeTimeSeconds = 2;
};

}  // namespace tidora
