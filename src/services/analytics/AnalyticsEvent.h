#pragma once

#include <string>

#include "services/analytics/AnalyticsParameters.h"

namespace tidora {

// One analytics event: its name and its parameters, in the order they were added.
class AnalyticsEvent {
public:
    explicit AnalyticsEvent(std::string name) : m_name(std::move(name)) {}
    AnalyticsEvent(std::string name, AnalyticsParameters parameters)
        : m_name(std::move(name)), m_parameters(std::move(parameters)) {}

    const std::string& Name() const { return m_name; }
    const AnalyticsParameters& Parameters() const { return m_parameters; }

    // Adds one parameter and returns the event, for chaining. Giving a name twice is a mistake of
    // the sender: it is logged as an error and the first value is kept, so the event still goes out.
    AnalyticsEvent& AddParameter(std::string parameterName, AnalyticsValue value);

    // The log form: `name ("a": "1", "b": "x")`, or `name ()` without parameters.
    std::string ToString() const;

private:
    std::string m_name;
    AnalyticsParameters m_parameters;
};

}  // namespace tidora
