#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class CamerasManager;
class ComponentTypes;
class DependencyContainer;
class LevelLoader;
class TypeRegistry;

// Lends the game scene's services to what is created later: the cameras manager to the scene's
// container (levels are created from it) and the level loader to the application container
// (panels are made from that one). It binds when the scene's objects are injected, before the
// scene's container is built, and takes the loader back when the scene goes.
//
// Content fields: "m_camerasManager", "m_levelLoader".
class SceneGameInstaller : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Inject(DependencyContainer& container);

    ObjectRef<CamerasManager> m_camerasManager;
    ObjectRef<LevelLoader> m_levelLoader;

protected:
    void OnDestroyed() override;

private:
    DependencyContainer* m_applicationContainer = nullptr;
    std::weak_ptr<LevelLoader> m_lentLoader;
};

}  // namespace tidora
