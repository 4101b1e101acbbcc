/*
 * Publishes two scene objects through dependency containers: the cameras manager in the container
 * it is given, the level loader in the topmost one. Injection makes the bindings, and destruction
 * takes back the loader's. A missing reference is logged and the other one is still handled.
 */
#include "game/level/SceneGameInstaller.h"

#include "game/level/CamerasManager.h"
#include "gamecore/loading/LevelLoader.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void SceneGameInstaller::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<SceneGameInstaller>("Tidora.Game.SceneGameInstaller", "Tidora.Game");
    components.Add<SceneGameInstaller>(registry)
        .Reference("m_camerasManager", &SceneGameInstaller::m_camerasManager)
        .Reference("m_levelLoader", &SceneGameInstaller::m_levelLoader);
}

void SceneGameInstaller::Inject(DependencyContainer& container) {
    if (CamerasManager* cameras = m_camerasManager.Get()) {
        // The shared pointer comes from the component itself, so the container shares the existing
        // ownership instead of starting a second one.
        container.Bind<CamerasManager>().FromInstance(
            std::static_pointer_cast<CamerasManager>(cameras->shared_from_this()));
    } else {
        Log::WarningFormat("Scene installer {0} has no cameras manager to bind", Name());
    }
    DependencyContainer* root = &container;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    if (LevelLoader* loader = m_levelLoader.Get()) {
        auto shared = std::static_pointer_cast<LevelLoader>(loader->shared_from_this());
        // A loader bound earlier stays in place. When the given container is itself the root,
        // nothing is lent and there is nothing to take back later.
        if (root->HasLocalBinding<LevelLoader>()) {
            Log::WarningFormat("Scene installer {0}: the application already has a level loader", Name());
        } else if (root != &container) {
            root->Bind<LevelLoader>().FromInstance(shared);
            m_applicationContainer = root;
            m_lentLoader = shared;
        }
    } else {
        Log::WarningFormat("Scene installer {0} has no level loader to bind", Name());
    }
}

void SceneGameInstaller::OnDestroyed() {
    // The application container outlives the scene; it must not hand out the scene's loader.
    if (m_applicationContainer != nullptr && !m_lentLoader.expired()) {
        const std::shared_ptr<LevelLoader> bound = m_applicationContainer->TryResolve<LevelLoader>();
        // The binding may have been replaced since; it is removed just when it still is the loader
        // this installer lent.
        if (bound == m_lentLoader.lock()) {
            m_applicationContainer->Unbind<LevelLoader>();
        }
    }
    m_applicationContainer = nullptr;
    Component::OnDestroyed();
}

}  // namespace tidora
