/*
 * Evaluates a quadratic Bezier curve by nested linear interpolation; `t` = 0.5 gives p0/4 + p1/2 +
 * p2/4.
 */
#include "core/utils/VectorExtension.h"

namespace tidora {

Vector3 VectorExtension::GetBezierCurvePoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    t = math::Clamp01(t);
    const Vector3 a = Vector3::Lerp(p0, p1, t);
    const Vector3 b = Vector3::Lerp(p1, p2, t);
    return Vector3::Lerp(a, b, t);
}

}  // namespace tidora
