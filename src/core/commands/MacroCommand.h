#pragma once

#include <memory>

#include "core/commands/AbstractCommand.h"

namespace tidora {

// A command made of other commands. Children are added before `Execute`; the composite keeps
// them alive until each has completed.
class MacroCommand : public AbstractCommand {
public:
    virtual void Add(std::shared_ptr<ICommand> command) = 0;
};

}  // namespace tidora
