/*
 * Tests, within a small tolerance, whether a rotation is none and a scale uniform.
 */
#include "app/levels/TransformRules.h"

#include <cmath>

namespace tidora {

namespace {
constexpr float TOLERANCE = 1e-4f;
}  // namespace

bool IsUnturned(const Quaternion& rotation) {
    // A unit quaternion with w near -1 is the same rotation as one near 1.
    return std::abs(std::abs(rotation.w) - 1.0f) < TOLERANCE;
}

bool IsScaledEvenlyBy(Vector3 scale, float factor) {
    return std::abs(scale.x - factor) < TOLERANCE && std::abs(scale.y - factor) < TOLERANCE &&
           std::abs(scale.z - factor) < TOLERANCE;
}

}  // namespace tidora
