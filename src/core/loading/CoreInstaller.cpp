#include "core/loading/CoreInstaller.h"

#include "core/commands/CommandFactoriesInstaller.h"
#include "data/StorageInstaller.h"
#include "platform/container/SignalBus.h"
#include "services/ads/DefaultAdsInstaller.h"

namespace tidora {

void CoreInstaller::InstallBindings(DependencyContainer& container) {
    container.Bind<SignalBus>().AsSingle();
    InstallCommandFactories(container);
    InstallStorage(container);
    // Defaults that later installers replace: the ads simulator and the do-nothing analytics.
    InstallDefaultAdsAndAnalytics(container);
}

}  // namespace tidora
