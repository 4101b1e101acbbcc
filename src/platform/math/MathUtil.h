/*
 * Scalar helpers for blending, comparing and stepping floats, plus the degree and radian factors;
 * the vector, colour and quaternion code builds on them.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace tidora::math {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;

inline float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero, so they give 0. Descending ranges work: 20, 10, 15 gives
    // 0.5.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline bool Approximately(float a, float b, float epsilon = 1e-5f) {
    return std::fabs(a - b) <= epsilon;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself avoids overshoot.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace tidora::math
