/*
 * Maps a macro command type to the factory of the matching composite and returns a new command
 * from it. The two factories are resolved once, at construction, and a request that cannot be met
 * is logged and answered with null, so callers must check the result.
 */
#include "core/commands/CustomMacroCommandsFactory.h"

#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"

namespace tidora {

CustomMacroCommandsFactory::CustomMacroCommandsFactory(DependencyContainer& container)
    : CustomMacroCommandsFactory(container.Resolve<SequenceCommand::Factory>(),
                                 container.Resolve<ParallelCommand::Factory>()) {}

CustomMacroCommandsFactory::CustomMacroCommandsFactory(
    std::shared_ptr<SequenceCommand::Factory> sequenceCommandFactory,
    std::shared_ptr<ParallelCommand::Factory> parallelCommandFactory)
    : m_sequenceCommandFactory(std::move(sequenceCommandFactory)),
      m_parallelCommandFactory(std::move(parallelCommandFactory)) {}

std::shared_ptr<MacroCommand> CustomMacroCommandsFactory::Create(MacroCommandType commandType) {
    switch (commandType) {
        case MacroCommandType::Sequence:
            if (m_sequenceCommandFactory) {
                return m_sequenceCommandFactory->Create();
            }
            // A missing factory leaves the switch and reaches the shared error below; only an
            // unknown type returns from inside it.
            break;
        case MacroCommandType::Parallel:
            if (m_parallelCommandFactory) {
                return m_parallelCommandFactory->Create();
            }
            break;
        // An enum can hold a value outside its enumerators, such as 2 from a cast, and that ends
        // here.
        default:
            Log::ErrorFormat("There is no macro command of type {0}.", static_cast<int>(commandType));
            return nullptr;
    }
    Log::ErrorFormat("No factory is registered for macro commands of type {0}.",
                     static_cast<int>(commandType));
    return nullptr;
}

}  // namespace tidora
