/*
 * Passes both registries to the four camera component types in turn; CameraLens needs no call
 * here, because VirtualCamera registers it along with itself.
 */
#include "platform/camera/CameraTypes.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/TargetGroup.h"
#include "platform/camera/VirtualCamera.h"

namespace tidora {

void RegisterCameraTypes(TypeRegistry& registry, ComponentTypes& components) {
    Camera::RegisterType(registry, components);
    VirtualCamera::RegisterType(registry, components);
    CameraBrain::RegisterType(registry, components);
    TargetGroup::RegisterType(registry, components);
}

}  // namespace tidora
