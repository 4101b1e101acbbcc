#pragma once

#include <string>
#include <vector>

#include "services/analytics/IAnalytics.h"

namespace tidora {

// Stands in for the analytics dispatcher until that is registered: sends nothing, has no default
// parameters and only logs consent changes.
class OrvelAnalitycsDummy : public IAnalytics {
public:
    std::vector<ParametersFillerFunction>& ParametersFiller() override { return m_parametersFiller; }

    void CustomEvent(const std::string&, const AnalyticsParameters&, AnalyticsType, bool) override {}
    void CustomEvent(const AnalyticsEvent&, AnalyticsType, bool) override {}

    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

private:
    std::vector<ParametersFillerFunction> m_parametersFiller;
};

}  // namespace tidora
