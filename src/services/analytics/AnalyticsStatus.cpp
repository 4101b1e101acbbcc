/*
 * Gives each named consent status its enumerator's name as text.
 */
#include "services/analytics/AnalyticsStatus.h"

namespace tidora {

std::string ToString(AnalyticsStatus status) {
    switch (status) {
        case AnalyticsStatus::Enabled:
            return "Enabled";
        case AnalyticsStatus::Disabled:
            return "Disabled";
        case AnalyticsStatus::Awaiting:
            return "Awaiting";
    }
    // Reached only by a value cast from outside the enumerators: 7 gives "7".
    return std::to_string(static_cast<int>(status));
}

}  // namespace tidora
