/*
 * Builds the default parameters by passing one map through the fillers, then appends them to an
 * event; without the flag no filler runs.
 */
#include "services/analytics/DefaultParameters.h"

namespace tidora {

AnalyticsParameters CollectDefaultParameters(const std::vector<ParametersFillerFunction>& fillers) {
    AnalyticsParameters parameters;
    for (const ParametersFillerFunction& filler : fillers) {
        if (filler) {
            // The result replaces the map, so what earlier fillers added survives only if this
            // filler returns it too.
            parameters = filler(std::move(parameters));
        }
    }
    return parameters;
}

AnalyticsEvent WithDefaultParameters(AnalyticsEvent analyticsEvent,
                                     const std::vector<ParametersFillerFunction>& fillers,
                                     bool trackDefaultParams) {
    if (!trackDefaultParams) {
        return analyticsEvent;
    }
    for (const auto& [name, value] : CollectDefaultParameters(fillers)) {
        analyticsEvent.AddParameter(name, value);
    }
    return analyticsEvent;
}

}  // namespace tidora
