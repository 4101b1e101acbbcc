/*
 * Registers the game core's bindings in the container: the base installer's first, then level
 * loading, the state manager proxy, the session signal and the result screen.
 */
#include "gamecore/GameCoreInstaller.h"

#include "gamecore/loading/LevelLoadingTypes.h"
#include "gamecore/result/ResultScreenController.h"
#include "gamecore/result/ResultScreenSessionFiller.h"
#include "gamecore/states/SessionArgsSignal.h"
#include "gamecore/states/StateManagerProxy.h"
#include "platform/container/DependencyContainer.h"
#include "platform/container/SignalBus.h"

namespace tidora {

void GameCoreInstaller::InstallBindings(DependencyContainer& container) {
    ScriptableModuleInstaller::InstallBindings(container);
    InstallLevelLoading(container);
    container.BindInterfacesAndSelfTo<StateManagerProxy>().AsSingle();
    // The result screen's filler listens once it is installed; until then nobody does.
    container.DeclareSignal<SessionArgsSignal>(SignalSubscribers::Optional);
    container.BindInterfacesAndSelfTo<ResultScreenController>().AsSingle();
    // NonLazy has the filler created without anyone asking for it; otherwise it could miss signals
    // while it waits to be requested.
    container.Bind<ResultScreenSessionFiller>().AsSingle().NonLazy();
}

}  // namespace tidora
