#pragma once

#include "platform/container/DependencyContainer.h"

namespace tidora {

// The outside services in force until the feature installers replace them: the ads simulator and
// the do-nothing analytics. Installed right after the core installer, which binds the signal bus
// they need.
class ServiceDefaultsInstaller : public IInstaller {
public:
    // Before the application container is first built, puts this installer right behind the core
    // installer; must be registered after the loading hook, which adds the core installer.
    static void RegisterHook(DependencyContainer& project);

    void InstallBindings(DependencyContainer& container) override;
};

}  // namespace tidora
