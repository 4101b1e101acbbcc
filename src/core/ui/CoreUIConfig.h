#pragma once

namespace tidora {

// Tuning of the core UI, a data asset registered by the UI installer.
struct CoreUIConfig {
    static constexpr const char* FULL_NAME = "Tidora.Core.UI.CoreUIConfig";

    // How long a notification popup stays up.
    float NotificationLifeTimeSeconds = 2;
};

}  // namespace tidora
