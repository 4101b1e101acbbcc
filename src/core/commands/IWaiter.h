#pragma once

#include <memory>

#include "core/commands/AbstractCommand.h"

namespace tidora {

// A service that has start-up work to finish before the game may load.
class IWaiter {
public:
    virtual ~IWaiter() = default;
    // A new command that performs the waiter's work; the loader runs it in its waiter sequence.
    virtual std::shared_ptr<AbstractCommand> GetWaiter() = 0;
};

}  // namespace tidora
