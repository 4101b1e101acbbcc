/*
 * Keeps event parameters as name and value pairs in a vector and turns single values into text.
 * Names are found by a linear scan that compares whole names, case included. Add and the list
 * constructor keep the first value of a name, while Set overwrites it in place, so a replaced
 * parameter keeps its position.
 */
#include "services/analytics/AnalyticsParameters.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace tidora {

std::string ToString(const AnalyticsValue& value) {
    struct Writer {
        std::string operator()(std::nullptr_t) const { return {}; }
        std::string operator()(int64_t number) const { return std::to_string(number); }
        // The shortest text that reads back as the same double: 0.1 gives "0.1", where
        // std::to_string would give "0.100000".
        std::string operator()(double number) const { return fmt::format("{}", number); }
        std::string operator()(const std::string& text) const { return text; }
    };
    return std::visit(Writer{}, value);
}

AnalyticsParameters::AnalyticsParameters(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) {
        if (!Add(entry.first, entry.second)) {
            Log::ErrorFormat("Analytics parameter \"{0}\" is given twice; the first value is kept",
                             entry.first);
        }
    }
}

bool AnalyticsParameters::Add(std::string name, AnalyticsValue value) {
    if (Contains(name)) {
        return false;
    }
    m_entries.emplace_back(std::move(name), std::move(value));
    return true;
}

void AnalyticsParameters::Set(std::string name, AnalyticsValue value) {
    for (Entry& entry : m_entries) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(std::move(name), std::move(value));
}

// The pointer leads into the vector, so a later Add or Set that appends a name can invalidate it.
const AnalyticsValue* AnalyticsParameters::Find(std::string_view name) const {
    for (const Entry& entry : m_entries) {
        if (entry.first == name) {
            return &entry.second;
        }
    }
    return nullptr;
}

}  // namespace tidora
