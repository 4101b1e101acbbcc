/*
 * Runs a callable and turns its callback into the command's single completion report.
 */
#include "core/commands/ActionCommand.h"

#include <memory>
#include <utility>

#include "platform/log/Log.h"

namespace tidora {

ActionCommand::ActionCommand(Action action) : m_action(std::move(action)) {}

void ActionCommand::Execute() {
    if (!m_action) {
        Log::ErrorFormat("{0} has no action to run.", ToString());
        OnCompleted(false);
        return;
    }
    struct Report {
        std::shared_ptr<AbstractCommand> keepAlive;
        ActionCommand* command;
    };
    // std::function copies its captures, so the state is shared: whichever copy of the callback
    // reports first clears the command pointer for the others.
    auto report = std::make_shared<Report>(Report{weak_from_this().lock(), this});
    CompletionCallback onCompleted = [report](bool result) {
        ActionCommand* command = std::exchange(report->command, nullptr);
        if (!command) {
            Log::Warning("An action reported its completion more than once; the later report is ignored.");
            return;
        }
        // Moving the owner into a local keeps the command alive through OnCompleted, while
        // leftover callback copies no longer hold it.
        const std::shared_ptr<AbstractCommand> keepAlive = std::move(report->keepAlive);
        command->OnCompleted(result);
    };
    m_action(std::move(onCompleted));
}

}  // namespace tidora
