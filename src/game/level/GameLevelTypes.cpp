#include "game/level/GameLevelTypes.h"

#include "game/level/GameConfig.h"

namespace tidora {

void RegisterGameLevelTypes(TypeRegistry& registry, ComponentTypes& /*components*/) {
    GameConfig::RegisterType(registry);
}

}  // namespace tidora
