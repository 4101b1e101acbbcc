/*
 * Puts a formatted number into the first marker of a text, and returns the text unchanged when
 * that marker is missing, unclosed or malformed.
 */
#include "gamecore/result/ResultTexts.h"

#include "core/utils/NumberFormat.h"

namespace tidora {

std::string FormatResultValue(std::string_view text, double value) {
    const size_t open = text.find("{0");
    if (open == std::string_view::npos) {
        return std::string(text);
    }
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) {
        return std::string(text);
    }
    // For "{0:0.00} CpS", open is 0 and close is 7, which leaves ":0.00" and, without the colon,
    // "0.00".
    std::string_view pattern = text.substr(open + 2, close - open - 2);
    if (pattern.starts_with(':')) {
        pattern.remove_prefix(1);
    } else if (!pattern.empty()) {
        return std::string(text);  // "{01}" and the like are not the value's place
    }
    std::string out(text.substr(0, open));
    out += NumberFormat::Format(value, pattern.empty() ? std::string_view("0") : pattern);
    out += text.substr(close + 1);
    return out;
}

}  // namespace tidora
