#pragma once

#include "platform/container/DependencyContainer.h"

namespace tidora {

// The first code installer of the application: the signal bus, the command family, the storage
// service and the default ads and analytics that later installers replace.
class CoreInstaller : public IInstaller {
public:
    void InstallBindings(DependencyContainer& container) override;
};

}  // namespace tidora
