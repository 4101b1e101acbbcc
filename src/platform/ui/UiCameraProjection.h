#pragma once

#include "platform/camera/Camera.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Canvas.h"

namespace tidora {

// Lets a world canvas (or a screen-camera canvas) be seen through a scene camera. A point behind
// the camera has no screen position; a camera that is gone projects nothing.
//
// Header-only on purpose: the UI library does not link the camera library, the program that
// wires the two does.
class UiCameraProjection : public IUiCamera {
public:
    explicit UiCameraProjection(Camera& camera) : m_camera(camera) {}

    bool WorldToScreenPoint(Vector3 world, Vector2& screen) const override {
        const Camera* camera = m_camera.Get();
        if (!camera || camera->WorldToViewportPoint(world).z <= 0) {
            return false;
        }
        screen = camera->WorldToScreenPoint(world);
        return true;
    }
    bool ScreenPointToRay(Vector2 screen, Ray& ray) const override {
        const Camera* camera = m_camera.Get();
        if (!camera) {
            return false;
        }
        ray = camera->ScreenPointToRay(screen);
        return true;
    }

private:
    ObjectRef<Camera> m_camera;
};

}  // namespace tidora
