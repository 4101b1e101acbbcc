/*
 * Gives callers the camera that shows the level, preferring the one that was set.
 */
#include "game/level/CamerasManager.h"

#include "platform/camera/Camera.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void CamerasManager::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<CamerasManager>("Tidora.Game.CamerasManager", "Tidora.Game");
    components.Add<CamerasManager>(registry).Reference("m_gameCamera", &CamerasManager::m_gameCamera);
}

void CamerasManager::SetGameCamera(Camera* camera) {
    m_gameCamera = ObjectRef<Camera>(camera);
}

Camera* CamerasManager::GameCamera() const {
    if (Camera* camera = m_gameCamera.Get()) {
        return camera;
    }
    // The fallback is looked up on each call and not stored, so it can follow a change of level,
    // and a camera set later takes over.
    return Camera::Main(Manager());
}

}  // namespace tidora
