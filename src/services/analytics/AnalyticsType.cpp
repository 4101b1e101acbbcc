/*
 * Names an analytics mask by comparing its whole value, not bit by bit, so AppMetrica | Amplitude
 * (2 + 16 = 18) comes out as "Default".
 */
#include "services/analytics/AnalyticsType.h"

namespace tidora {

std::string ToString(AnalyticsType type) {
    switch (type) {
        case AnalyticsType::None:
            return "None";
        case AnalyticsType::Facebook:
            return "Facebook";
        case AnalyticsType::AppMetrica:
            return "AppMetrica";
        case AnalyticsType::Firebase:
            return "Firebase";
        case AnalyticsType::Appsflyer:
            return "Appsflyer";
        case AnalyticsType::Amplitude:
            return "Amplitude";
        case AnalyticsType::UA:
            return "UA";
        case AnalyticsType::Default:
            return "Default";
        case AnalyticsType::All:
            return "All";
    }
    // Reached by combinations without an enumerator: Facebook | Firebase is 1 + 4 and gives "5".
    return std::to_string(static_cast<uint32_t>(type));
}

}  // namespace tidora
