#pragma once

#include <memory>

#include "core/commands/CustomMacroCommandsFactory.h"
#include "core/commands/MacroCommand.h"
#include "core/commands/MacroCommandType.h"
#include "platform/container/Factory.h"

namespace tidora {

// What other systems inject to obtain a composite: Create(Sequence) or Create(Parallel).
// The work is delegated to the CustomMacroCommandsFactory registered in the container.
class MacroCommandsFactory : public Factory<MacroCommand, MacroCommandType> {
public:
    explicit MacroCommandsFactory(DependencyContainer& container);

    std::shared_ptr<MacroCommand> Create(MacroCommandType commandType) override;

private:
    std::shared_ptr<CustomMacroCommandsFactory> m_customFactory;
};

}  // namespace tidora
