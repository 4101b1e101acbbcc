#pragma once

#include "platform/container/DependencyContainer.h"

namespace tidora {

// The loader's own services: the waiters controller and the sub-loaders controller, both created
// as soon as the application container is built, and waiters that do not start by themselves.
class CoreLoadingInstaller : public IInstaller {
public:
    // The loading hook: before the application container is first built, puts the core and
    // loading installers in front of its code installers and adds the loader's installer asset
    // with its installer templates.
    static void RegisterHook(DependencyContainer& project);

    void InstallBindings(DependencyContainer& container) override;
};

}  // namespace tidora
