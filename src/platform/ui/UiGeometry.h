#pragma once

#include <algorithm>

#include "platform/math/Vector.h"

namespace tidora {

// An axis-aligned rectangle: lower-left corner and size. UI coordinates have y going up, like
// screen positions (origin at the lower-left corner of the screen, in pixels).
struct UiBox {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const UiBox&) const = default;

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so that two touching boxes both claim their shared edge.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }

    static constexpr UiBox FromMinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
};

// Space kept free inside a rectangle, in canvas units.
struct UiPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Where content sits inside its box.
enum class UiAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

// 0 = left, 0.5 = centre, 1 = right.
constexpr float HorizontalFactor(UiAlignment a) {
    switch (a) {
        case UiAlignment::TopLeft:
        case UiAlignment::Left:
        case UiAlignment::BottomLeft:
            return 0.0f;
        case UiAlignment::Top:
        case UiAlignment::Center:
        case UiAlignment::Bottom:
            return 0.5f;
        default:
            return 1.0f;
    }
}

// 0 = bottom, 0.5 = middle, 1 = top.
constexpr float VerticalFactor(UiAlignment a) {
    switch (a) {
        case UiAlignment::TopLeft:
        case UiAlignment::Top:
        case UiAlignment::TopRight:
            return 1.0f;
        case UiAlignment::Left:
        case UiAlignment::Center:
        case UiAlignment::Right:
            return 0.5f;
        default:
            return 0.0f;
    }
}

}  // namespace tidora
