/*
 * Blends two camera states field by field with one clamped factor, so a factor outside 0..1 gives
 * an end state and does not overshoot.
 */
#include "platform/camera/CameraState.h"

namespace tidora {

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
    t = math::Clamp01(t);
    CameraState result;
    result.position = Vector3::Lerp(from.position, to.position, t);
    result.rotation = Quaternion::Slerp(from.rotation, to.rotation, t);
    result.lens.fieldOfView = math::Lerp(from.lens.fieldOfView, to.lens.fieldOfView, t);
    result.lens.orthographicSize = math::Lerp(from.lens.orthographicSize, to.lens.orthographicSize, t);
    // At exactly 0.5 the kind is already that of `to`.
    result.lens.orthographic = t < 0.5f ? from.lens.orthographic : to.lens.orthographic;
    return result;
}

}  // namespace tidora
