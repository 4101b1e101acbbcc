#pragma once

#include <memory>

#include "core/commands/AbstractCommand.h"

namespace tidora {

// Hands the loader the one sequence of every start-up waiter.
class IWaitersController {
public:
    virtual ~IWaitersController() = default;
    virtual std::shared_ptr<AbstractCommand> GetWaitersLoader() = 0;
};

}  // namespace tidora
