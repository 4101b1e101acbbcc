/*
 * Builds a module from a template that loads asynchronously. Execute starts the key's load;
 * OnLoaded creates the child container, instantiates the template with it and hands the container
 * over to the installer, whose result becomes the command's. The application container is held by
 * plain pointer, so it must outlive the command.
 */
#include "core/modules/LoadModuleTemplateCommand.h"

#include "platform/log/Log.h"

namespace tidora {

LoadModuleTemplateCommand::LoadModuleTemplateCommand(DependencyContainer& container,
                                                     std::shared_ptr<ModuleAssetKey> key)
    : m_project(&container), m_assets(container.Resolve<AssetSystem>()), m_key(std::move(key)) {}

void LoadModuleTemplateCommand::Execute() {
    if (!m_assets || !m_key || !m_key->RuntimeKeyIsValid()) {
        Log::Error("LoadModuleTemplateCommand needs an asset system and a valid module key");
        OnCompleted(false);
        return;
    }
    auto self = shared_from_this();
    std::shared_ptr<AssetLoad> load = m_key->LoadAssetAsync(*m_assets);
    m_loadDone = load->WhenDone([this, self](const AssetLoad& done) {
        // OnLoaded disposes the subscription that holds `self`; this copy keeps the command alive
        // until it returns.
        const auto keepAlive = self;
        OnLoaded(done);
    });
}

void LoadModuleTemplateCommand::OnLoaded(const AssetLoad& load) {
    m_loadDone.Dispose();
    if (!load.Succeeded()) {
        Log::ErrorFormat("Module template {0} did not load: {1}", m_key->Key().Text(), load.Error());
        OnCompleted(false);
        return;
    }
    std::unique_ptr<DependencyContainer> container = m_project->CreateChild();
    SceneObject* root = m_assets->InstantiateTemplate(load, nullptr, *container);
    TemplateModuleInstaller* installer = ModuleAssetKey::ComponentOf(root);
    if (installer == nullptr) {
        Log::ErrorFormat("Module template {0} has no TemplateModuleInstaller on its root",
                         m_key->Key().Text());
        // The instance was created with `container`, so it is released before the return destroys
        // that container. The root itself may also be null here.
        if (root != nullptr) {
            m_assets->ReleaseInstance(*root);
        }
        OnCompleted(false);
        return;
    }
    OnCompleted(installer->Install(std::move(container)));
}

}  // namespace tidora
