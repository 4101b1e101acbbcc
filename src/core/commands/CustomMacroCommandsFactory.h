#pragma once

#include <memory>

#include "core/commands/MacroCommand.h"
#include "core/commands/MacroCommandType.h"
#include "core/commands/ParallelCommand.h"
#include "core/commands/SequenceCommand.h"

namespace tidora {

class DependencyContainer;

// Makes the composite of a given type from the factories of the concrete composites.
class CustomMacroCommandsFactory {
public:
    // Resolves both factories from the container.
    explicit CustomMacroCommandsFactory(DependencyContainer& container);
    CustomMacroCommandsFactory(std::shared_ptr<SequenceCommand::Factory> sequenceCommandFactory,
                               std::shared_ptr<ParallelCommand::Factory> parallelCommandFactory);

    // A new composite; null (with an error in the log) for a type that is not a composite.
    std::shared_ptr<MacroCommand> Create(MacroCommandType commandType);

private:
    std::shared_ptr<SequenceCommand::Factory> m_sequenceCommandFactory;
    std::shared_ptr<ParallelCommand::Factory> m_parallelCommandFactory;
};

}  // namespace tidora
