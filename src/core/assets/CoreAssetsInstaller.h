#pragma once

#include "platform/container/DependencyContainer.h"

namespace tidora {

// Registers the assets provider (single) in the application container.
class CoreAssetsInstaller : public IInstaller {
public:
    // The asset hook: before the application container is first built, puts this installer in
    // front of its code installers.
    static void RegisterHook(DependencyContainer& project);

    void InstallBindings(DependencyContainer& container) override;
};

}  // namespace tidora
