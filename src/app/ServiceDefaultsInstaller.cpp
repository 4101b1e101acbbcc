/*
 * Adds itself to the container's installer list from a pre-install callback, then binds the
 * default ads and analytics when its turn comes.
 */
#include "app/ServiceDefaultsInstaller.h"

#include <algorithm>
#include <memory>

#include "core/loading/CoreInstaller.h"
#include "services/ads/DefaultAdsInstaller.h"

namespace tidora {

void ServiceDefaultsInstaller::RegisterHook(DependencyContainer& project) {
    project.AddPreInstallCallback([](DependencyContainer& container) {
        InstallerList& installers = container.Installers();
        auto core = std::find_if(installers.begin(), installers.end(), [](const auto& installer) {
            return dynamic_cast<const CoreInstaller*>(installer.get()) != nullptr;
        });
        // The place decides the order of binding: [Core, Game] becomes [Core, Defaults, Game].
        // With no core installer in the list, the defaults go first.
        installers.insert(core == installers.end() ? installers.begin() : core + 1,
                          std::make_shared<ServiceDefaultsInstaller>());
    });
}

void ServiceDefaultsInstaller::InstallBindings(DependencyContainer& container) {
    InstallDefaultAdsAndAnalytics(container);
}

}  // namespace tidora
