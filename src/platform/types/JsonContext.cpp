/*
 * Collects JSON conversion errors, each stamped with the path of the value being handled. Codecs
 * open a scope per member or element, and reporting an error turns the segments open at that
 * moment into text.
 */
#include "platform/types/JsonContext.h"

#include <fmt/format.h>

namespace tidora {

void JsonContext::Error(std::string message) {
    // The path is rendered now, so an error must be reported while the scopes leading to its value
    // are still open.
    m_errors.push_back(JsonError{CurrentPath(), std::move(message)});
}

std::string JsonContext::CurrentPath() const {
    std::string path = "$";
    for (const Segment& segment : m_path) {
        // Segments "items", index 2 and "Value" give "$.items[2].Value".
        if (segment.isIndex) {
            path += fmt::format("[{}]", segment.index);
        } else {
            path += '.';
            path += segment.member;
        }
    }
    return path;
}

JsonContext::PathScope::PathScope(JsonContext& context, std::string_view member) : m_context(context) {
    m_context.m_path.push_back(Segment{member, 0, false});
}

JsonContext::PathScope::PathScope(JsonContext& context, size_t index) : m_context(context) {
    m_context.m_path.push_back(Segment{{}, index, true});
}

// The count goes up even when entry is refused; depth MAX_NESTING itself is still admitted, and
// the next level reports the error.
JsonContext::NestingScope::NestingScope(JsonContext& context)
    : m_context(context), m_entered(++context.m_nesting <= MAX_NESTING) {
    if (!m_entered) {
        m_context.Error(fmt::format("nested deeper than {} levels", MAX_NESTING));
    }
}

std::string_view DescribeJsonKind(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        // nlohmann stores numbers in three forms, which messages don't distinguish.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::binary:
            return "binary data";
        case Json::value_t::discarded:
            return "nothing";
    }
    return "nothing";
}

}  // namespace tidora
