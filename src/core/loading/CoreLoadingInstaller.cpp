/*
 * RegisterHook adds a callback that edits the container's installer lists before installation.
 * InstallBindings runs later, as one of the installers the callback put there. The two code
 * installers go in before the configs asset is looked up, so they are present even when it is
 * missing.
 */
#include "core/loading/CoreLoadingInstaller.h"

#include "core/commands/OrderExtension.h"
#include "core/loading/AppSubLoadersController.h"
#include "core/loading/CoreInstaller.h"
#include "core/loading/CoreLoaderConfigs.h"
#include "core/loading/WaitersController.h"

namespace tidora {

void CoreLoadingInstaller::RegisterHook(DependencyContainer& project) {
    project.AddPreInstallCallback([](DependencyContainer& container) {
        InstallerList& installers = container.Installers();
        installers.insert(installers.begin(), std::make_shared<CoreLoadingInstaller>());
        // Inserting at the front twice reverses the order: a list holding A becomes CoreInstaller,
        // CoreLoadingInstaller, A.
        installers.insert(installers.begin(), std::make_shared<CoreInstaller>());

        std::shared_ptr<CoreLoaderConfigs> configs = CoreLoaderConfigs::Load(container);
        if (!configs) {
            return;  // logged by Load; the application goes on without the loader's templates
        }
        container.InstallerAssets().push_back(configs);
        // The asset's order of -100 moves it ahead of assets without an order, which count as 0.
        OrderExtension::Sort(container.InstallerAssets());
        InstallerList& templates = container.InstallerTemplates();
        templates.insert(templates.end(), configs->InstallerTemplates().begin(),
                         configs->InstallerTemplates().end());
        OrderExtension::Sort(templates);
    });
}

void CoreLoadingInstaller::InstallBindings(DependencyContainer& container) {
    container.Bind<IWaitersController>().To<WaitersController>().AsSingle().NonLazy();
    container.Bind<AppSubLoadersController>().AsSingle().NonLazy();
    container.Bind<bool>().WithId(std::string(WaitersController::AUTO_START_WAITERS_ID)).FromInstance(false);
}

}  // namespace tidora
