#pragma once

#include <vector>

#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/IAnalytics.h"

namespace tidora {

// Runs the fillers in list order on a new empty map, each result feeding the next; an empty
// function is skipped.
AnalyticsParameters CollectDefaultParameters(const std::vector<ParametersFillerFunction>& fillers);

// The event as it is sent: with `trackDefaultParams` the default parameters follow the event's
// own ones; otherwise the event is unchanged. A default that repeats one of the event's own names
// is logged and the event's own value is kept.
AnalyticsEvent WithDefaultParameters(AnalyticsEvent analyticsEvent,
                                     const std::vector<ParametersFillerFunction>& fillers,
                                     bool trackDefaultParams);

}  // namespace tidora
