#pragma once

#include "platform/math/Vector.h"

namespace tidora {

class VectorExtension {
public:
    // The point at `t` (clamped to 0..1) of the quadratic Bezier curve from `p0` to `p2` pulled
    // towards `p1`.
    static Vector3 GetBezierCurvePoint(Vector3 p0, Vector3 p1, Vector3 p2, float t);
};

}  // namespace tidora
