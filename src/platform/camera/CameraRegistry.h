#pragma once

#include <cstdint>
#include <vector>

namespace tidora {

class Camera;
class VirtualCamera;

// The cameras and virtual cameras enabled in one engine, in the order they were enabled.
// Components add themselves on enable and leave on disable.
class CameraRegistry {
public:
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
    std::vector<Camera*> m_cameras;
    std::vector<VirtualEntry> m_virtualCameras;
    uint64_t m_nextSerial = 1;
};

}  // namespace tidora
