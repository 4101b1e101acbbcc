#pragma once

#include "core/modules/ScriptableModuleInstaller.h"

namespace tidora {

// What the game core adds to the application container (named by the module's configuration):
// the level resource loaders, the state manager proxy under all its faces, and the signal that
// carries a finished level's session record.
class GameCoreInstaller : public ScriptableModuleInstaller {
public:
    void InstallBindings(DependencyContainer& container) override;
};

}  // namespace tidora
