#pragma once

#include <cstdint>
#include <vector>

namespace tidora {

class Camera;
class SceneManager;
class VirtualCamera;

// The cameras and virtual cameras enabled under one scene manager, in the order they were
// enabled. Components add themselves on enable and leave on disable; a registry with nothing
// left in it is dropped, so none outlives its scene manager.
class CameraRegistry {
public:
    // The registry of `manager`, made on first use.
    static CameraRegistry& For(SceneManager& manager);
    // Null when nothing of `manager` is registered.
    static CameraRegistry* Find(const SceneManager& manager);

    // Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return m_cameras; }
    // Base cameras by ascending depth (ties in enable order), each followed by the enabled
    // cameras of its stack: the order in which a frame is drawn.
    std::vector<Camera*> DrawOrder() const;
    // The first enabled camera tagged "MainCamera", or null.
    Camera* Main() const;

    struct VirtualEntry {
        VirtualCamera* camera;
        uint64_t enabledSerial;  // higher: enabled more recently
    };
    const std::vector<VirtualEntry>& VirtualCameras() const { return m_virtualCameras; }
    // The enabled virtual camera with the highest priority; among equals the one enabled most
    // recently. Null when there is none.
    VirtualCamera* HighestPriorityVirtualCamera() const;

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

private:
    void DropIfEmpty();

    const SceneManager* m_manager = nullptr;
    std::vector<Camera*> m_cameras;
    std::vector<VirtualEntry> m_virtualCameras;
    uint64_t m_nextSerial = 1;
};

}  // namespace tidora
