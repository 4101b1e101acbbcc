/*
 * Defines the small value types for points, directions and grid cells that the rotation, ray and
 * collider code computes with. Operators return new values, and the compound forms assign that
 * result back, so each formula is written once. Lengths and blends are built from those operators
 * and Clamp01. Equality is exact, component by component, so computed floats need a tolerance of
 * the caller's own.
 */
#pragma once

#include <cmath>
#include <ostream>

#include "platform/math/MathUtil.h"

namespace tidora {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Division does not test for zero; Normalized checks the length before using it.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, which is enough for comparing lengths or testing against a squared
    // limit.
    constexpr float SqrLength() const { return x * x + y * y; }
    Vector2 Normalized() const {
        const float l = Length();
        // A vector too short to have a reliable direction becomes zero instead of dividing by
        // almost nothing, so callers can detect it by its zero length.
        return l > 1e-12f ? *this / l : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * math::Clamp01(t); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    // Forward is +z; LookRotation maps this axis onto the requested view direction.
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        const float l = Length();
        // Same rule as for Vector2: (0, 3, 4) gives (0, 0.6, 0.8), and a near-zero vector gives
        // zero. Ray casts and LookRotation test for that zero result.
        return l > 1e-12f ? *this / l : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // Order matters: Right cross Up gives Forward, and swapping the two gives Back. Parallel
        // inputs give zero.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * math::Clamp01(t); }
    // A factor outside 0..1 extrapolates: from 0 to 10 with t = 1.5 gives 15, where Lerp stops at
    // 10.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        const Vector3 d = target - current;
        const float l = d.Length();
        // Returning the target avoids overshoot and lets callers compare for arrival exactly. The
        // second test keeps the division below away from a zero length even when maxDelta is
        // negative.
        if (l <= maxDelta || l < 1e-12f) {
            return target;
        }
        // Scales the unit direction by the step: from the origin towards (10, 0, 0) with maxDelta
        // 3 gives (3, 0, 0).
        return current + d / l * maxDelta;
    }
};

// Lets the scalar stand on the left; the member operator covers only the vector-first order.
inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Vector2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
    // Plain int arithmetic, so sums must stay within the range of int.
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
};

// Grid indexes: x across, y up, z deep.
struct Vector3Int {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vector3Int&) const = default;
    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3Int operator*(int s) const { return {x * s, y * s, z * s}; }
    // Floats hold whole numbers exactly only up to 2^24 in magnitude; larger indexes may be
    // rounded.
    constexpr Vector3 ToVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

// Numbers follow the stream's current precision and flags, so the text may not restore the exact
// value.
inline std::ostream& operator<<(std::ostream& os, Vector2 v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vector3Int v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace tidora
