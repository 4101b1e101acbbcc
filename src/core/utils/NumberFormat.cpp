/*
 * Turns a number into text in two steps: Parse reads the pattern into digit counts and a grouping
 * flag, then Write rounds, pads, trims and groups by them. Format and IsKnown share Parse, so a
 * pattern is known exactly when Format follows it. The pattern is parsed again on each call; the
 * set of patterns already warned about is the only state kept between calls.
 */
#include "core/utils/NumberFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "platform/log/Log.h"

namespace tidora {

namespace {

// A parsed pattern has at least one integer digit, and maxDecimals counts both '0' and '#', so
// "0.0##" gives minDecimals 1 and maxDecimals 3.
struct Pattern {
    bool grouping = false;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
};

// Decimals beyond this are noise in a double and not a display format.
constexpr int MAX_DECIMALS = 15;
// From here on a double holds no fraction worth rounding, and scaling it could overflow.
constexpr double NO_FRACTION_ABOVE = 1e15;

std::optional<Pattern> Parse(std::string_view format) {
    const size_t point = format.find('.');
    const std::string_view integerPart = format.substr(0, point);
    const std::string_view decimalPart =
        point == std::string_view::npos ? std::string_view{} : format.substr(point + 1);

    Pattern pattern;
    bool seenZero = false;
    for (const char c : integerPart) {
        if (c == '0') {
            seenZero = true;
            ++pattern.minIntegerDigits;
        } else if (c == '#') {
            if (seenZero) {
                return std::nullopt;  // optional digits only in front of required ones
            }
        } else if (c == ',') {
            // Only the presence of a comma counts, not its place: groups are always three digits.
            pattern.grouping = true;
        } else {
            return std::nullopt;
        }
    }
    if (!seenZero) {
        return std::nullopt;
    }
    bool seenHash = false;
    for (const char c : decimalPart) {
        if (c == '0' && !seenHash) {
            ++pattern.minDecimals;
        } else if (c == '#') {
            seenHash = true;
        } else {
            return std::nullopt;  // required decimals only in front of optional ones
        }
        ++pattern.maxDecimals;
    }
    if (pattern.maxDecimals > MAX_DECIMALS) {
        return std::nullopt;
    }
    return pattern;
}

// Rounding is done here because fmt sends exact halves to the even digit: 2.5 with no decimals
// would print as "2", not "3".
double RoundAwayFromZero(double value, int decimals) {
    if (std::fabs(value) >= NO_FRACTION_ABOVE) {
        return value;
    }
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

std::string Group(const std::string& digits) {
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: in "1234567" that is before
        // '2' (six left) and before '5' (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(digits[i]);
    }
    return grouped;
}

std::string Write(double value, const Pattern& pattern) {
    const double rounded = RoundAwayFromZero(value, pattern.maxDecimals);
    std::string text = fmt::format("{:.{}f}", std::fabs(rounded), pattern.maxDecimals);

    const size_t point = text.find('.');
    std::string integerDigits = text.substr(0, point);
    std::string decimals = point == std::string::npos ? std::string{} : text.substr(point + 1);
    // With "0.##", 1.5 is first written as "1.50" and loses one zero here. The size test also
    // keeps back() off an empty string.
    while (static_cast<int>(decimals.size()) > pattern.minDecimals && decimals.back() == '0') {
        decimals.pop_back();
    }
    if (integerDigits == "0") {
        integerDigits.clear();  // padded back below to the digits the pattern asks for
    }
    if (static_cast<int>(integerDigits.size()) < pattern.minIntegerDigits) {
        integerDigits.insert(0, static_cast<size_t>(pattern.minIntegerDigits) - integerDigits.size(), '0');
    }
    // Grouping follows padding, so the added zeros are grouped too: 7 in "0,000" becomes "0,007".
    if (pattern.grouping) {
        integerDigits = Group(integerDigits);
    }

    const bool allZero = std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '.'; });
    // The sign is added last so that it is never counted as a digit. A value such as -0.4 in "0"
    // rounds to zero and gets no minus.
    std::string result = (rounded < 0 && !allZero) ? "-" : "";
    result += integerDigits;
    if (!decimals.empty()) {
        result += '.';
        result += decimals;
    }
    return result;
}

void WarnOnce(std::string_view format) {
    static std::set<std::string, std::less<>> warned;
    // insert reports true only for a pattern not yet in the set, which limits the log to one line
    // for each.
    if (warned.insert(std::string(format)).second) {
        Log::WarningFormat("Number format '{0}' is not supported; numbers are written as plain integers",
                           format);
    }
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view format) {
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    if (const auto pattern = Parse(format)) {
        return Write(value, *pattern);
    }
    WarnOnce(format);
    return Write(value, Pattern{false, 1, 0, 0});
}

bool NumberFormat::IsKnown(std::string_view format) {
    return Parse(format).has_value();
}

}  // namespace tidora
