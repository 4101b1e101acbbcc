#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsParameters.h"
#include "services/analytics/AnalyticsStatus.h"
#include "services/analytics/AnalyticsType.h"

namespace tidora {

// Adds its default parameters to the map it is given and returns the map.
using ParametersFillerFunction = std::function<AnalyticsParameters(AnalyticsParameters)>;

// The one way the game reports analytics. Main thread only.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // The default-parameter functions, run in list order when an event asks for the defaults.
    // Owners of a default value append their function here.
    virtual std::vector<ParametersFillerFunction>& ParametersFiller() = 0;

    // `parameters` become the event's parameters in their order; an empty map means none.
    // The event reaches only the services whose bit is in `analyticsType`.
    virtual void CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters,
                             AnalyticsType analyticsType, bool trackDefaultParams) = 0;
    virtual void CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType,
                             bool trackDefaultParams) = 0;

    // The player's analytics consent is known or has changed.
    virtual void OnShareAnalyticsDataValueSet(AnalyticsStatus status) = 0;
};

}  // namespace tidora
