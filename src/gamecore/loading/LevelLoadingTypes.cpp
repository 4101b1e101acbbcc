#include "gamecore/loading/LevelLoadingTypes.h"

#include "gamecore/loading/LevelConfig.h"
#include "gamecore/loading/LevelInfo.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/loading/PlaceholderLevel.h"
#include "gamecore/loading/PlaceholderMode.h"
#include "platform/container/DependencyContainer.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void RegisterLevelLoadingTypes(TypeRegistry& registry, ComponentTypes& components) {
    constexpr const char* ASSEMBLY = "Orvel.GameCore";
    registry.Register<LevelConfig>("Orvel.GameCore.Gameplay.LevelConfig", ASSEMBLY);

    registry.Register<LevelInfo>("Orvel.GameCore.Gameplay.LevelInfo", ASSEMBLY);
    components.Add<LevelInfo>(registry);

    registry.Register<LevelLoader>("Orvel.GameCore.Gameplay.LevelLoader", ASSEMBLY)
        .Field("m_loadTimeoutSeconds", &LevelLoader::m_loadTimeoutSeconds);
    components.Add<LevelLoader>(registry)
        .Reference("m_levelRoot", &LevelLoader::m_levelRoot)
        .Reference("m_levelObject", &LevelLoader::m_levelObject);

    constexpr const char* TIDORA_ASSEMBLY = "Tidora.GameCore";
    registry.Register<PlaceholderLevel>("Tidora.GameCore.PlaceholderLevel", TIDORA_ASSEMBLY)
        .Base<LevelInfo>();
    components.Add<PlaceholderLevel>(registry).Reference("m_modesParent", &PlaceholderLevel::m_modesParent);

    registry.Register<PlaceholderMode>("Tidora.GameCore.PlaceholderMode", TIDORA_ASSEMBLY)
        .Field("m_completeAfterSeconds", &PlaceholderMode::m_completeAfterSeconds)
        .Field("m_completeOnTap", &PlaceholderMode::m_completeOnTap);
    components.Add<PlaceholderMode>(registry);
}

void InstallLevelLoading(DependencyContainer& container) {
    container.BindFactory<LevelResourceLoader, std::string>();
}

}  // namespace tidora
