#include "core/loading/CoreInstaller.h"

#include "core/commands/CommandFactoriesInstaller.h"
#include "data/StorageInstaller.h"
#include "data/rewards/CoinsAwaiter.h"
#include "platform/container/SignalBus.h"

namespace tidora {

void CoreInstaller::InstallBindings(DependencyContainer& container) {
    container.Bind<SignalBus>().AsSingle();
    // A gain may be announced while no coins panel is there to fly it.
    container.DeclareSignal<CoinsAwaiter>(SignalSubscribers::Optional);
    InstallCommandFactories(container);
    InstallStorage(container);
}

}  // namespace tidora
