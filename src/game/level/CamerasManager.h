#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class Camera;
class ComponentTypes;
class TypeRegistry;

// The game scene's camera service: the camera that shows the level, for the modes' conversions
// between screen and world positions.
//
// Content field: "m_gameCamera". Levels bring their own camera rig, so without a set camera the
// main camera (the one tagged "MainCamera") of the level on screen is the game camera.
class CamerasManager : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    // Null when there is no camera at all.
    Camera* GameCamera() const;
    void SetGameCamera(Camera* camera);

private:
    ObjectRef<Camera> m_gameCamera;
};

}  // namespace tidora
