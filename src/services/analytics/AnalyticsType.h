#pragma once

#include <cstdint>
#include <string>

namespace tidora {

// Which analytics services an event is meant for: a bit set, one bit per service. The values are
// shared with the providers and the remote tuning, so they never change.
enum class AnalyticsType : uint32_t {
    None = 0,
    Facebook = 1,
    AppMetrica = 2,
    Firebase = 4,
    Appsflyer = 8,
    Amplitude = 16,
    UA = Firebase | Appsflyer,                            // 12: acquisition milestones
    Default = AppMetrica | Amplitude,                     // 18: the game's own events
    All = AppMetrica | Firebase | Appsflyer | Amplitude,  // 30: everything but Facebook
};

constexpr AnalyticsType operator|(AnalyticsType a, AnalyticsType b) {
    return static_cast<AnalyticsType>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr AnalyticsType operator&(AnalyticsType a, AnalyticsType b) {
    return static_cast<AnalyticsType>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}

// Whether `mask` includes every bit of `service` (a service with no bits is never included).
constexpr bool HasAnalyticsType(AnalyticsType mask, AnalyticsType service) {
    return service != AnalyticsType::None && (mask & service) == service;
}

// "Default", "Facebook", ...; a mask with no name of its own is written as its number.
std::string ToString(AnalyticsType type);

}  // namespace tidora
