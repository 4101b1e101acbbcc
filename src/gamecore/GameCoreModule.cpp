#include "gamecore/GameCoreModule.h"

#include "core/modules/ModuleTypes.h"
#include "data/StorageKeys.h"
#include "gamecore/config/GameCoreConfigTypes.h"
#include "gamecore/levels/LevelTypes.h"
#include "gamecore/loading/LevelLoadingTypes.h"
#include "gamecore/menu/MenuTypes.h"

namespace tidora {

void RegisterGameCoreTypes(TypeRegistry& registry, ComponentTypes& components, AutoBindDataModels& models) {
    constexpr const char* ASSEMBLY = "Orvel.GameCore";
    RegisterModuleComponent<GameCoreModule>(registry, components, "Orvel.GameCore.Main.GameCoreModule",
                                            ASSEMBLY);
    registry.Register<GameCoreData>("Orvel.GameCore.Main.Data", ASSEMBLY);
    registry.Register<GameCoreDataModel>(StorageKeys::GAME_CORE_DATA, ASSEMBLY);
    models.Add<GameCoreDataModel>();
    RegisterLevelLoadingTypes(registry, components);
    RegisterLevelTypes(registry);
    RegisterGameCoreConfigTypes(registry);
    RegisterMenuTypes(registry, components);
}

}  // namespace tidora
