/*
 * Keeps plain pointers to the enabled cameras and works out from them the draw order, the main
 * camera and the winning virtual camera. Nothing here owns a camera, so each must be removed
 * before it is destroyed, or a later query would follow a dangling pointer. Queries scan the lists
 * afresh on each call, so a changed depth, tag or priority counts without adding the camera again.
 */
#include "platform/camera/CameraRegistry.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/SceneObject.h"

namespace tidora {

std::vector<Camera*> CameraRegistry::DrawOrder() const {
    std::vector<Camera*> bases;
    for (Camera* camera : m_cameras) {
        if (camera->RenderType() == CameraRenderType::Base) {
            bases.push_back(camera);
        }
    }
    // Stable, so equal depths keep enable order: A, B, C with depths 1, 0, 0 give B, C, A.
    std::stable_sort(bases.begin(), bases.end(),
                     [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    std::vector<Camera*> order;
    for (Camera* base : bases) {
        order.push_back(base);
        for (Camera* overlay : base->Stack()) {
            if (overlay->IsActiveAndEnabled() && overlay->RenderType() == CameraRenderType::Overlay) {
                order.push_back(overlay);
            }
        }
    }
    return order;
}

Camera* CameraRegistry::Main() const {
    for (Camera* camera : m_cameras) {
        if (camera->Object().CompareTag(Camera::MAIN_CAMERA_TAG)) {
            return camera;
        }
    }
    return nullptr;
}

VirtualCamera* CameraRegistry::HighestPriorityVirtualCamera() const {
    const VirtualEntry* best = nullptr;
    for (const VirtualEntry& entry : m_virtualCameras) {
        // With (priority 10, serial 1), (10, 4) and (5, 6), the second entry wins.
        if (!best || entry.camera->Priority() > best->camera->Priority() ||
            (entry.camera->Priority() == best->camera->Priority() &&
             entry.enabledSerial > best->enabledSerial)) {
            best = &entry;
        }
    }
    return best ? best->camera : nullptr;
}

void CameraRegistry::Add(Camera& camera) {
    if (std::find(m_cameras.begin(), m_cameras.end(), &camera) == m_cameras.end()) {
        m_cameras.push_back(&camera);
    }
}

void CameraRegistry::Remove(Camera& camera) {
    std::erase(m_cameras, &camera);
}

void CameraRegistry::Add(VirtualCamera& camera) {
    // Erasing first keeps one entry per camera and gives a camera added again a fresh serial.
    std::erase_if(m_virtualCameras, [&](const VirtualEntry& e) { return e.camera == &camera; });
    m_virtualCameras.push_back({&camera, m_nextSerial++});
}

void CameraRegistry::Remove(VirtualCamera& camera) {
    std::erase_if(m_virtualCameras, [&](const VirtualEntry& e) { return e.camera == &camera; });
}

}  // namespace tidora
