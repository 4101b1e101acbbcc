#include "core/modules/MetaCoreInstaller.h"

#include "core/assets/PreloadAssetsCommand.h"
#include "core/loading/IAppSubLoader.h"
#include "core/modules/LoadModuleByConfigCommand.h"
#include "core/modules/LoadModuleTemplateCommand.h"
#include "core/modules/LoadSceneCommand.h"
#include "core/modules/ModulesAppSubLoader.h"
#include "data/IAutoBindDataModel.h"

namespace tidora {

void MetaCoreInstaller::InstallBindings(DependencyContainer& container) {
    if (std::shared_ptr<AutoBindDataModels> models = container.TryResolve<AutoBindDataModels>()) {
        models->BindAll(container);
    }
    container.Bind<IAppSubLoader>().To<ModulesAppSubLoader>().AsCached();
    // The load and save commands' factories come with the storage of the core installer.
    container.BindFactory<LoadSceneCommand, SceneLoadingSettings>();
    container.BindFactory<LoadModuleSceneCommand, SceneLoadingSettings>();
    container.BindFactory<LoadModuleTemplateCommand, std::shared_ptr<ModuleAssetKey>>();
    container.BindFactory<LoadModuleByConfigCommand, std::shared_ptr<LoadingModuleConfig>, bool>();
    container.BindFactory<PreloadAssetsCommand>();
}

}  // namespace tidora
