#pragma once

#include <string>

namespace tidora {

// The player's consent for one kind of data.
enum class AnalyticsStatus {
    Enabled = 0,
    Disabled = 1,
    Awaiting = 2,  // no answer yet
};

struct AnalyticsStatusExtension {
    // Until the player has answered, data flows as if consent were given.
    static constexpr bool IsEnabled(AnalyticsStatus status) {
        return status == AnalyticsStatus::Enabled || status == AnalyticsStatus::Awaiting;
    }
};

std::string ToString(AnalyticsStatus status);

}  // namespace tidora
