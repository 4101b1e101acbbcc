/*
 * Binds the command factories and the two macro command factories built on them.
 * CustomMacroCommandsFactory resolves the sequence and parallel factories, and
 * MacroCommandsFactory resolves CustomMacroCommandsFactory in turn.
 */
#include "core/commands/CommandFactoriesInstaller.h"

#include "core/commands/ActionCommand.h"
#include "core/commands/CustomMacroCommandsFactory.h"
#include "core/commands/MacroCommandsFactory.h"
#include "core/commands/ParallelCommand.h"
#include "core/commands/SequenceCommand.h"
#include "platform/container/DependencyContainer.h"

namespace tidora {

void InstallCommandFactories(DependencyContainer& container) {
    container.BindFactory<SequenceCommand>();
    container.BindFactory<ParallelCommand>();
    // The extra type argument is the callable that is passed to Create.
    container.BindFactory<ActionCommand, ActionCommand::Action>();
    container.Bind<CustomMacroCommandsFactory>().AsSingle();
    container.Bind<MacroCommandsFactory>().AsSingle();
}

}  // namespace tidora
