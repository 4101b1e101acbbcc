/*
 * Builds an event's parameter list, with the first value given for a name winning, and renders it
 * as one line for the log.
 */
#include "services/analytics/AnalyticsEvent.h"

#include "platform/log/Log.h"

namespace tidora {

AnalyticsEvent& AnalyticsEvent::AddParameter(std::string parameterName, AnalyticsValue value) {
    if (m_parameters.Contains(parameterName)) {
        // The event is returned unchanged, so a chain of AddParameter calls carries on past a
        // duplicate.
        Log::ErrorFormat("Analytics event {0}: parameter \"{1}\" is already set; the second value is dropped",
                         m_name, parameterName);
        return *this;
    }
    m_parameters.Add(std::move(parameterName), std::move(value));
    return *this;
}

std::string AnalyticsEvent::ToString() const {
    std::string text = m_name + " (";
    bool first = true;
    for (const auto& [name, value] : m_parameters) {
        if (!first) {
            text += ", ";
        }
        first = false;
        // The namespace is spelled out because the member ToString hides the free function that
        // formats a value. Quotes inside a name or value are not escaped.
        text += "\"" + name + "\": \"" + tidora::ToString(value) + "\"";
    }
    text += ")";
    return text;
}

}  // namespace tidora
