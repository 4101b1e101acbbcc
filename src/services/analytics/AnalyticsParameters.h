#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tidora {

// One parameter value of an analytics event: nothing, a whole number, a real number or a text.
using AnalyticsValue = std::variant<std::nullptr_t, int64_t, double, std::string>;

// The value as the log and the text-only services write it; nothing gives "".
std::string ToString(const AnalyticsValue& value);

// Named parameters of an analytics event, kept in the order they were added so that log lines
// and what the services receive are the same on every run. Names are unique.
class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParameters() = default;
    // A name given twice keeps its first value; the repeat is logged as an error.
    AnalyticsParameters(std::initializer_list<Entry> entries);

    // Adds a new name; false (and nothing changes) when the name is already there.
    bool Add(std::string name, AnalyticsValue value);
    // Adds the name or replaces its value.
    void Set(std::string name, AnalyticsValue value);

    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // The value of `name`, or null when there is none.
    const AnalyticsValue* Find(std::string_view name) const;

    size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

    bool operator==(const AnalyticsParameters&) const = default;

private:
    std::vector<Entry> m_entries;
};

}  // namespace tidora
