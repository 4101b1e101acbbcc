#pragma once

#include <memory>
#include <string>

#include "core/commands/ICommand.h"
#include "platform/reactive/Event.h"

namespace tidora {

// The base of every command. `IsCompleted` tells that the command has finished, not that it has
// succeeded: it is set on failure as well, before any listener is told.
class AbstractCommand : public ICommand, public std::enable_shared_from_this<AbstractCommand> {
public:
    AbstractCommand() = default;
    AbstractCommand(const AbstractCommand&) = delete;
    AbstractCommand& operator=(const AbstractCommand&) = delete;

    bool IsCompleted() const { return m_isCompleted; }

    Disposable SubscribeCompleted(CompletedListener listener) final;
    std::string ToString() const override;

protected:
    // Marks the command finished, then tells every listener synchronously. A command reports
    // once: a later call is logged and ignored, so no listener hears two outcomes.
    void OnCompleted(bool result);

private:
    bool m_isCompleted = false;
    Event<ICommand&, bool> m_completed;
};

}  // namespace tidora
