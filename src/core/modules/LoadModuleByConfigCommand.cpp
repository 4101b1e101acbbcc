/*
 * Turns a module configuration into a sequence of load commands and reports the sequence's result
 * as its own. The constructor resolves the factories without checking them; Execute checks them,
 * fills a new sequence from the template key or the scene list, and runs it. Each early exit
 * completes the command first, so a waiting caller still gets a result.
 */
#include "core/modules/LoadModuleByConfigCommand.h"

#include "platform/log/Log.h"

namespace tidora {

LoadModuleByConfigCommand::LoadModuleByConfigCommand(DependencyContainer& container,
                                                     std::shared_ptr<LoadingModuleConfig> config,
                                                     bool onStart)
    : m_config(std::move(config)),
      m_onStart(onStart),
      m_macroCommandsFactory(container.Resolve<MacroCommandsFactory>()),
      m_loadModuleTemplateCommandFactory(container.Resolve<LoadModuleTemplateCommand::Factory>()),
      m_loadModuleSceneCommandFactory(container.Resolve<LoadModuleSceneCommand::Factory>()) {}

void LoadModuleByConfigCommand::Execute() {
    if (!m_config) {
        Log::Error("LoadModuleByConfigCommand has no module configuration");
        OnCompleted(false);
        return;
    }
    // Tested before the factories, so a skipped module succeeds even when they are missing. Mode 4
    // (UnloadOnHide) lacks bit 2 and is skipped at start-up; mode 6 (All) has it and loads.
    if (m_onStart && !m_config->LoadOnStart()) {
        OnCompleted(true);
        return;
    }
    if (!m_macroCommandsFactory || !m_loadModuleTemplateCommandFactory || !m_loadModuleSceneCommandFactory) {
        Log::ErrorFormat("Module '{0}' cannot be loaded: the loading commands are not registered",
                         m_config->Name());
        OnCompleted(false);
        return;
    }
    m_sequence = m_macroCommandsFactory->Create(MacroCommandType::Sequence);
    if (m_config->IsAssetRefValid()) {
        // Aliases the configuration's own key, so that its load is the one released on unload.
        m_sequence->Add(m_loadModuleTemplateCommandFactory->Create(
            std::shared_ptr<ModuleAssetKey>(m_config, &m_config->ModuleRef())));
    } else {
        for (const SceneLoadingSettings& scene : m_config->Scenes()) {
            m_sequence->Add(m_loadModuleSceneCommandFactory->Create(scene));
        }
    }
    auto self = shared_from_this();
    // The handler holds `self`, which keeps the command alive while the sequence runs. Disposing
    // the subscription can drop that reference, hence the local copy.
    m_subscription = m_sequence->SubscribeCompleted([this, self](ICommand&, bool result) {
        const auto keepAlive = self;
        m_subscription.Dispose();
        OnCompleted(result);
    });
    m_sequence->Execute();
}

}  // namespace tidora
