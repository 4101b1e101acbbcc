#include "services/remoteconfig/RemoteField.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace tidora {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The invariant style accepted for floats: [sign] digits [. digits] [e [sign] digits], with at
// least one digit before the exponent. Anything else (a comma, "inf", hexadecimal) is refused
// before conversion, since from_chars would take some of those.
bool IsInvariantFloatText(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    return i == text.size();
}

}  // namespace

bool RemoteBoolField::TryParse(std::string_view text, bool& value) {
    const std::string_view word = Trim(text);
    if (EqualsIgnoringCase(word, "true")) {
        value = true;
        return true;
    }
    if (EqualsIgnoringCase(word, "false")) {
        value = false;
        return true;
    }
    return false;
}

bool RemoteIntField::TryParse(std::string_view text, int& value) {
    std::string_view number = Trim(text);
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
        if (!number.empty() && number.front() == '-') {
            return false;
        }
    }
    if (number.empty()) {
        return false;
    }
    int parsed = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed, 10);
    if (error != std::errc() || end != number.data() + number.size()) {
        return false;  // not all digits, or outside the 32-bit range
    }
    value = parsed;
    return true;
}

bool RemoteFloatField::TryParse(std::string_view text, float& value) {
    std::string_view number = Trim(text);
    if (!IsInvariantFloatText(number)) {
        return false;
    }
    if (number.front() == '+') {
        number.remove_prefix(1);
    }
    // The text is invariant decimal by now, read in the "C" locale the program keeps; the browser's
    // C++ library has no std::from_chars for floats.
    const std::string digits(number);
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(digits.c_str(), &end);
    if (errno == ERANGE || end != digits.c_str() + digits.size() || !std::isfinite(parsed)) {
        return false;  // beyond the float range
    }
    value = parsed;
    return true;
}

namespace remote_field {

bool ParseJsonText(std::string_view text, Json& json, std::string* error) {
    if (Trim(text).empty()) {
        if (error) {
            *error = "the text is empty";
        }
        return false;
    }
    json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        if (error) {
            *error = "the text is not JSON";
        }
        return false;
    }
    return true;
}

}  // namespace remote_field

}  // namespace tidora
