#pragma once

#include <functional>

#include "core/commands/AbstractCommand.h"
#include "platform/container/Factory.h"

namespace tidora {

// Wraps a callable that does the work and reports through the completion callback it is given.
// The callable must call that callback once; a later call is logged and ignored. Until it is
// called, the callback keeps the command alive.
class ActionCommand : public AbstractCommand {
public:
    using CompletionCallback = std::function<void(bool result)>;
    using Action = std::function<void(CompletionCallback onCompleted)>;
    // Create(action) gives a fresh command for that callable.
    using Factory = ::tidora::Factory<ActionCommand, Action>;

    explicit ActionCommand(Action action);

    void Execute() override;

private:
    Action m_action;
};

}  // namespace tidora
