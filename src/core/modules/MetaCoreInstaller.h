#pragma once

#include "platform/container/DependencyContainer.h"

namespace tidora {

// The module system's registrations in the application container that no module owns: the
// player's data model and then the auto-bound data models, the module sub-loader and the
// factories of the loading commands.
class MetaCoreInstaller : public IInstaller {
public:
    void InstallBindings(DependencyContainer& container) override;
};

}  // namespace tidora
