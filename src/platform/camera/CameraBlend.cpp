/*
 * Maps the elapsed share of a blend to the share covered along the chosen curve; t is clamped
 * first, so results stay within 0..1.
 */
#include "platform/camera/CameraBlend.h"

#include "platform/math/MathUtil.h"

namespace tidora {

float CameraBlend::Evaluate(float t) const {
    t = math::Clamp01(t);
    switch (curve) {
        case BlendCurve::Cut:
            return 1;
        case BlendCurve::Linear:
            return t;
        case BlendCurve::EaseIn:
            // t = 0.5 gives 0.25 here, against 0.75 for EaseOut.
            return t * t;
        case BlendCurve::EaseOut:
            return t * (2 - t);
        case BlendCurve::EaseInOut:
            break;
    }
    // smoothstep: zero speed at both ends
    return t * t * (3 - 2 * t);
}

}  // namespace tidora
