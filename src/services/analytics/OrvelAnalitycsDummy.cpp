/*
 * Logs consent changes and does nothing else with them; IsEnabled is also true in the log for
 * Awaiting.
 */
#include "services/analytics/OrvelAnalitycsDummy.h"

#include "platform/log/Log.h"

namespace tidora {

void OrvelAnalitycsDummy::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    Log::InfoFormat("{0}. OnShareAnalyticsDataValueSet: {1} (IsEnabled={2})", "OrvelAnalitycsDummy",
                    ToString(status), AnalyticsStatusExtension::IsEnabled(status));
}

}  // namespace tidora
