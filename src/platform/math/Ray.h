#pragma once

#include "platform/math/Vector.h"

namespace tidora {

// A half-line from `origin` along `direction` (unit length when made through the constructor).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    Ray() = default;
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tidora
