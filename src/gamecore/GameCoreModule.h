#pragma once

#include "core/modules/Module.h"
#include "gamecore/states/GameCoreDataModel.h"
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

// Registers the game core's types and lists its data model among the auto-bound ones.
void RegisterGameCoreTypes(TypeRegistry& registry, ComponentTypes& components, AutoBindDataModels& models);

}  // namespace tidora
