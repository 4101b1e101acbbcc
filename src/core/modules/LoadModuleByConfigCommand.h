#pragma once

#include <memory>

#include "core/commands/AbstractCommand.h"
#include "core/commands/MacroCommandsFactory.h"
#include "core/modules/LoadModuleTemplateCommand.h"
#include "core/modules/LoadSceneCommand.h"
#include "core/modules/LoadingModuleConfig.h"
#include "platform/container/Factory.h"

namespace tidora {

// Loads one module by its configuration: its object template when the key is valid (its scenes
// are then ignored), otherwise its scenes in order. At start-up (`onStart`) a module that does
// not load on start completes at once with success and loads nothing.
class LoadModuleByConfigCommand : public AbstractCommand {
public:
    using Factory = ::tidora::Factory<LoadModuleByConfigCommand, std::shared_ptr<LoadingModuleConfig>, bool>;

    LoadModuleByConfigCommand(DependencyContainer& container, std::shared_ptr<LoadingModuleConfig> config,
                              bool onStart);

    void Execute() override;

private:
    std::shared_ptr<LoadingModuleConfig> m_config;
    bool m_onStart;
    std::shared_ptr<MacroCommandsFactory> m_macroCommandsFactory;
    std::shared_ptr<LoadModuleTemplateCommand::Factory> m_loadModuleTemplateCommandFactory;
    std::shared_ptr<LoadModuleSceneCommand::Factory> m_loadModuleSceneCommandFactory;
    std::shared_ptr<MacroCommand> m_sequence;
    Disposable m_subscription;
};

}  // namespace tidora
