#include "platform/log/Utf8.h"

#include <cstdint>

namespace tidora {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// Length of the well-formed sequence that starts at `at`, or 0 when it is ill-formed; `consumed`
// is then the length of the maximal ill-formed subpart (at least 1) that one replacement covers.
size_t SequenceLength(std::string_view text, size_t at, size_t& consumed) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    consumed = 1;
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    uint8_t low = 0x80;  // bounds of the second byte, narrower for some leads
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;   // no overlong forms
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if (at + i >= text.size()) {
            return 0;
        }
        const uint8_t next = byte(at + i);
        const uint8_t min = i == 1 ? low : 0x80;
        const uint8_t max = i == 1 ? high : 0xBF;
        if (next < min || next > max) {
            return 0;
        }
        consumed = i + 1;
    }
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        size_t consumed = 0;
        const size_t length = SequenceLength(text, at, consumed);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string ToValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) {
        return std::string(text);
    }
    std::string valid;
    valid.reserve(text.size() + 8);
    for (size_t at = 0; at < text.size();) {
        size_t consumed = 0;
        const size_t length = SequenceLength(text, at, consumed);
        if (length == 0) {
            valid += REPLACEMENT;
            at += consumed;
        } else {
            valid.append(text, at, length);
            at += length;
        }
    }
    return valid;
}

}  // namespace tidora
