#include "core/loading/CoreInstaller.h"

#include "core/commands/CommandFactoriesInstaller.h"
#include "data/StorageInstaller.h"
#include "platform/container/SignalBus.h"

namespace tidora {

void CoreInstaller::InstallBindings(DependencyContainer& container) {
    container.Bind<SignalBus>().AsSingle();
    InstallCommandFactories(container);
    InstallStorage(container);
}

}  // namespace tidora
