#pragma once

#include "core/modules/Module.h"
#include "data/DataModel.h"
#include "data/IAutoBindDataModel.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// The game core module: shown as the main module when start-up ends. It drives nothing yet; the
// game state graph arrives with the game flow.
class GameCoreModule : public Module {
protected:
    void OnBindingInherited(DependencyContainer& container) override {
        BindInherited<GameCoreModule>(container);
    }
};

// The game core's stored record; it has no members.
struct GameCoreData {};

// The game core's data model, stored under "Orvel.GameCore.Main.DataModel".
class GameCoreDataModel : public DataModelOf<GameCoreData>, public IAutoBindDataModel {};

// Registers the game core's types and lists its data model among the auto-bound ones.
void RegisterGameCoreTypes(TypeRegistry& registry, ComponentTypes& components, AutoBindDataModels& models);

}  // namespace tidora
