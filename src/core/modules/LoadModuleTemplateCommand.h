#pragma once

#include <memory>

#include "core/commands/AbstractCommand.h"
#include "core/modules/ModuleAssetKey.h"
#include "platform/container/Factory.h"

namespace tidora {

// Loads a module's object template by its key (the key's own load, released when the module is
// unloaded), instantiates it with a child of the application container and lets its
// TemplateModuleInstaller install it. Completes with failure (logged) when the template does not
// load or has no TemplateModuleInstaller on its root.
class LoadModuleTemplateCommand : public AbstractCommand {
public:
    using Factory = ::tidora::Factory<LoadModuleTemplateCommand, std::shared_ptr<ModuleAssetKey>>;

    // The container is the application container (the module's container becomes its child).
    LoadModuleTemplateCommand(DependencyContainer& container, std::shared_ptr<ModuleAssetKey> key);

    void Execute() override;

private:
    void OnLoaded(const AssetLoad& load);

    DependencyContainer* m_project;
    std::shared_ptr<AssetSystem> m_assets;
    std::shared_ptr<ModuleAssetKey> m_key;
    Disposable m_loadDone;
};

}  // namespace tidora
