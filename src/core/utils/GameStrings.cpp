#include "core/utils/GameStrings.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "core/utils/NumberFormat.h"
#include "platform/log/Log.h"

namespace tidora {

namespace {

constexpr int LAST_SCALE = static_cast<int>(GameStrings::NUMBERS_NAMES.size());
// Cutting to two decimals must not turn 1150 into "1.14 k" because 1.15 has no exact double.
constexpr double CUT_TOLERANCE = 1e-9;

// The largest n with 1000^n <= value, or 0 below 1000 (negative amounts included). Taken from
// the decimal logarithm and then checked against the powers, so exact powers of 1000 are never
// put one scale too low by rounding.
int ScaleIndex(double value) {
    if (!(value >= 1000.0)) {
        return 0;
    }
    int index = static_cast<int>(std::floor(std::log10(value) / 3.0));
    while (index > 1 && value < std::pow(1000.0, index)) {
        --index;
    }
    while (std::pow(1000.0, index + 1) <= value) {
        ++index;
    }
    return index;
}

// "12.34" -> "12.3", "123.45" -> "123": at most three digits, no dangling point.
std::string Shorten(std::string text) {
    const bool hasSeparator = text.find_first_of(".,") != std::string::npos;
    text = text.substr(0, hasSeparator ? 4 : 3);
    const size_t first = text.find_first_not_of(".,");
    if (first == std::string::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(".,");
    return text.substr(first, last - first + 1);
}

std::string Suffix(int index) {
    return std::string(GameStrings::NUMBERS_NAMES[static_cast<size_t>(index - 1)].substr(0, 3));
}

}  // namespace

std::string GameStrings::GetMoneyShortVariant(double value, std::string_view defaultFormat) {
    if (!std::isfinite(value)) {
        Log::WarningFormat("Money amount {0} is not a finite number; shown as 0", value);
        return NumberFormat::Format(0.0, defaultFormat);
    }
    if (std::fabs(value) < std::numeric_limits<float>::denorm_min()) {
        return NumberFormat::Format(value, defaultFormat);
    }
    const int index = ScaleIndex(value);
    if (index <= 0) {
        return NumberFormat::Format(value, defaultFormat);
    }
    if (index > LAST_SCALE) {
        // Past the last name: keep the last name and every digit, so the amount is not misread.
        const double scaled = std::trunc(value / std::pow(1000.0, LAST_SCALE));
        return fmt::format("{:.0f} {}", scaled, Suffix(LAST_SCALE));
    }
    const double scaled = value / std::pow(1000.0, index);
    const double cut = std::trunc(scaled * 100.0 + CUT_TOLERANCE) / 100.0;
    return Shorten(fmt::format("{:.2f}", cut)) + " " + Suffix(index);
}

std::string GameStrings::GetMoneyShortVariant(int i, std::string_view defaultFormat) {
    const float value = static_cast<float>(i);
    if (std::fabs(value) < std::numeric_limits<float>::denorm_min()) {
        return NumberFormat::Format(value, defaultFormat);
    }
    const int index = ScaleIndex(value);  // at most 3 for an int
    if (index <= 0) {
        return NumberFormat::Format(value, defaultFormat);
    }
    const float scaled = value / std::pow(1000.0f, static_cast<float>(index));
    const float rounded = std::round(scaled * 100.0f) / 100.0f;
    return Shorten(fmt::format("{:.2f}", rounded)) + " " + Suffix(index);
}

}  // namespace tidora
