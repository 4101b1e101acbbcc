#pragma once

#include <vector>

#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/IAnalytics.h"

namespace tidora {

// The local stand-in for the outside analytics services: keeps every event as it would be sent
// (its own parameters, then the defaults when it asks for them) with its target mask, in the
// order sent, and writes each one to the log on one line. Nothing leaves the device.
class AnalyticsEventLog : public IAnalytics {
public:
    struct SentEvent {
        AnalyticsEvent event;
        AnalyticsType target;
    };

    std::vector<ParametersFillerFunction>& ParametersFiller() override { return m_parametersFiller; }

    void CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters,
                     AnalyticsType analyticsType, bool trackDefaultParams) override;
    void CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType,
                     bool trackDefaultParams) override;

    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

    // Every event sent so far, the oldest first.
    const std::vector<SentEvent>& Events() const { return m_events; }

private:
    std::vector<ParametersFillerFunction> m_parametersFiller;
    std::vector<SentEvent> m_events;
};

}  // namespace tidora
