#include "core/modules/MetaCoreInstaller.h"

#include "core/assets/PreloadAssetsCommand.h"
#include "core/loading/IAppSubLoader.h"
#include "core/modules/HideLoadingOperation.h"
#include "core/modules/HideModuleOperation.h"
#include "core/modules/HideModuleSignal.h"
#include "core/modules/LoadModuleByConfigCommand.h"
#include "core/modules/LoadModuleTemplateCommand.h"
#include "core/modules/LoadSceneCommand.h"
#include "core/modules/ModulesAppSubLoader.h"
#include "core/modules/ShowModuleOperation.h"
#include "core/modules/ShowModuleSignal.h"
#include "data/IAutoBindDataModel.h"
#include "data/user/User.h"
#include "services/ads/AdsStateCheckerUi.h"

namespace tidora {

void MetaCoreInstaller::InstallBindings(DependencyContainer& container) {
    // The player's model first, then every auto-bound one; start-up loads them in this order.
    DataModel::BindData<User>(container);
    if (std::shared_ptr<AutoBindDataModels> models = container.TryResolve<AutoBindDataModels>()) {
        models->BindAll(container);
    }
    container.Bind<IAppSubLoader>().To<ModulesAppSubLoader>().AsCached();
    // The load and save commands' factories come with the storage of the core installer.
    container.BindFactory<LoadSceneCommand, SceneLoadingSettings>();
    container.BindFactory<LoadModuleSceneCommand, SceneLoadingSettings>();
    container.BindFactory<LoadModuleTemplateCommand, std::shared_ptr<ModuleAssetKey>>();
    container.BindFactory<LoadModuleByConfigCommand, std::shared_ptr<LoadingModuleConfig>, bool>();
    container.BindFactory<HideModuleOperation, std::shared_ptr<Module>>();
    container.BindFactory<ShowModuleOperation, std::string, std::shared_ptr<BaseModule::AbstractArgs>>();
    container.BindFactory<HideLoadingOperation>();
    container.BindFactory<PreloadAssetsCommand>();
    container.DeclareSignal<ShowModuleSignal>(SignalSubscribers::Optional);
    container.DeclareSignal<HideModuleSignal>(SignalSubscribers::Optional);
    // In the running game a rewarded video refused for want of one tells the player so.
    container.Rebind<IAdsStateChecker>().To<AdsStateCheckerUi>().AsSingle();
}

}  // namespace tidora
