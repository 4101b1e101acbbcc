/*
 * Binds AssetsProvider as a single instance, and can hook itself into a container so that this
 * binding is installed ahead of the installers already listed there.
 */
#include "core/assets/CoreAssetsInstaller.h"

#include "core/assets/AssetsProvider.h"

namespace tidora {

void CoreAssetsInstaller::RegisterHook(DependencyContainer& project) {
    project.AddPreInstallCallback([](DependencyContainer& container) {
        InstallerList& installers = container.Installers();
        installers.insert(installers.begin(), std::make_shared<CoreAssetsInstaller>());
    });
}

void CoreAssetsInstaller::InstallBindings(DependencyContainer& container) {
    container.Bind<AssetsProvider>().AsSingle();
}

}  // namespace tidora
