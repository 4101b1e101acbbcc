/*
 * Records analytics events in memory and in the log. Both CustomEvent overloads end in the one
 * taking an AnalyticsEvent, which builds the event to be sent, logs it and then stores it. The
 * filler functions registered through ParametersFiller are read at each send, so one added later
 * does not alter events already stored.
 */
#include "services/analytics/AnalyticsEventLog.h"

#include "platform/log/Log.h"
#include "services/analytics/DefaultParameters.h"

namespace tidora {

void AnalyticsEventLog::CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters,
                                    AnalyticsType analyticsType, bool trackDefaultParams) {
    CustomEvent(AnalyticsEvent(eventName, parameters), analyticsType, trackDefaultParams);
}

void AnalyticsEventLog::CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType,
                                    bool trackDefaultParams) {
    AnalyticsEvent sent = WithDefaultParameters(analyticsEvent, m_parametersFiller, trackDefaultParams);
    // Has to come before the push_back, which moves `sent` away.
    Log::InfoFormat("Analytics event for {0}: {1}", ToString(analyticsType), sent.ToString());
    m_events.push_back({std::move(sent), analyticsType});
}

// The status is not stored, so it has no effect on what CustomEvent records.
void AnalyticsEventLog::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    Log::InfoFormat("{0}. OnShareAnalyticsDataValueSet: {1} (IsEnabled={2})", "AnalyticsEventLog",
                    ToString(status), AnalyticsStatusExtension::IsEnabled(status));
}

}  // namespace tidora
