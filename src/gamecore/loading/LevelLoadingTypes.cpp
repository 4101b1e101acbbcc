/*
 * Registers the level types under the names given here and binds the factory for level resource
 * loaders. The container setup is separate from the type registration.
 */
#include "gamecore/loading/LevelLoadingTypes.h"

#include "gamecore/loading/LevelConfig.h"
#include "gamecore/loading/LevelInfo.h"
#include "gamecore/loading/LevelLoader.h"
#include "platform/container/DependencyContainer.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void RegisterLevelLoadingTypes(TypeRegistry& registry, ComponentTypes& components) {
    constexpr const char* ASSEMBLY = "Orvel.GameCore";
    // Registered as a type only: a configuration is a data asset and does not derive from
    // `Component`.
    registry.Register<LevelConfig>("Orvel.GameCore.Gameplay.LevelConfig", ASSEMBLY);

    registry.Register<LevelInfo>("Orvel.GameCore.Gameplay.LevelInfo", ASSEMBLY);
    components.Add<LevelInfo>(registry);

    registry.Register<LevelLoader>("Orvel.GameCore.Gameplay.LevelLoader", ASSEMBLY)
        .Field("m_loadTimeoutSeconds", &LevelLoader::m_loadTimeoutSeconds);
    // The timeout above is a plain field; these two point at scene objects and are registered as
    // references.
    components.Add<LevelLoader>(registry)
        .Reference("m_levelRoot", &LevelLoader::m_levelRoot)
        .Reference("m_levelObject", &LevelLoader::m_levelObject);
}

void InstallLevelLoading(DependencyContainer& container) {
    // Has the same arguments as `LevelLoader::ResourceFactory`, which `Inject` asks the container
    // for.
    container.BindFactory<LevelResourceLoader, std::string>();
}

}  // namespace tidora
