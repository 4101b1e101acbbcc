/*
 * Turns a finger's screen positions into camera rays for picking in the world.
 */
#include "platform/input/Finger.h"

#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"

namespace tidora {

Ray Finger::GetRay(const Camera& camera) const {
    return camera.ScreenPointToRay(m_screenPosition);
}

Ray Finger::GetStartRay(const Camera& camera) const {
    return camera.ScreenPointToRay(m_startScreenPosition);
}

std::optional<RaycastHit> Finger::Raycast(const Camera& camera, float maxDistance, LayerMask mask) const {
    // The physics world is reached through the camera, as a finger holds no engine; the ray
    // follows the current position, not the start.
    return camera.GetEngine().Physics().Raycast(GetRay(camera), maxDistance, mask);
}

}  // namespace tidora
