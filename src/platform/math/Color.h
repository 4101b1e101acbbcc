/*
 * Holds a colour as four floats and builds it from bytes, hex text or a blend of two others.
 * FromHex gathers digits into bytes and hands them to FromBytes, so both routes scale alike.
 * Nothing clamps the components themselves; only the blend factor is limited.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/math/MathUtil.h"

namespace tidora {

// A linear RGBA colour with components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Dividing by 255 makes both ends exact: 0 gives 0 and 255 gives 1, while 51 gives 0.2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static Color Lerp(Color x, Color y, float t) {
        t = math::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Parses "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
    static std::optional<Color> FromHex(std::string_view hex) {
        // The hash is optional, so "FF8000" parses like "#FF8000".
        if (!hex.empty() && hex.front() == '#') {
            hex.remove_prefix(1);
        }
        if (hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        // Alpha starts at 255, so six digits, which fill three bytes, give an opaque colour.
        uint8_t bytes[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            int value = 0;
            for (size_t j = 0; j < 2; ++j) {
                const char c = hex[i * 2 + j];
                int digit;
                if (c >= '0' && c <= '9') {
                    digit = c - '0';
                } else if (c >= 'a' && c <= 'f') {
                    digit = c - 'a' + 10;
                } else if (c >= 'A' && c <= 'F') {
                    digit = c - 'A' + 10;
                } else {
                    return std::nullopt;
                }
                // The high digit comes first: "80" goes 8, then 8 * 16 + 0 = 128.
                value = value * 16 + digit;
            }
            bytes[i] = static_cast<uint8_t>(value);
        }
        return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
};

}  // namespace tidora
