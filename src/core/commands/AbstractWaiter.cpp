/*
 * Runs a subclass's work as a command. GetWaiter wraps Start in an ActionCommand; Start stores the
 * command's callback, launches the WaitResult routine and calls Execute. Complete only records the
 * outcome in shared fields, which the routine polls and passes to the callback.
 */
#include "core/commands/AbstractWaiter.h"

#include <utility>

#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"

namespace tidora {

AbstractWaiter::AbstractWaiter(DependencyContainer& container)
    : AbstractWaiter(container.Resolve<ActionCommand::Factory>(), container.Resolve<FrameLoop>()) {}

AbstractWaiter::AbstractWaiter(std::shared_ptr<ActionCommand::Factory> commandFactory,
                               std::shared_ptr<FrameLoop> loop)
    : m_commandFactory(std::move(commandFactory)), m_loop(std::move(loop)) {}

AbstractWaiter::~AbstractWaiter() {
    m_waitResult.Stop();
}

std::shared_ptr<AbstractCommand> AbstractWaiter::GetWaiter() {
    // The command may outlive the waiter, so the lambda checks this weak token before it touches
    // the captured pointer.
    std::weak_ptr<const bool> alive = m_lifetime;
    ActionCommand::Action start = [this, alive](ActionCommand::CompletionCallback callback) {
        if (alive.expired()) {
            Log::Error("A waiter command ran after its waiter was destroyed; it fails.");
            callback(false);
            return;
        }
        Start(std::move(callback));
    };
    if (!m_commandFactory) {
        Log::Error("A waiter has no action command factory; its command is made directly.");
        return std::make_shared<ActionCommand>(std::move(start));
    }
    return m_commandFactory->Create(std::move(start));
}

// A second call before the routine looks replaces the first: Complete(true) then Complete(false)
// reports false.
void AbstractWaiter::Complete(bool result) {
    m_completed = true;
    m_result = result;
}

void AbstractWaiter::Start(ActionCommand::CompletionCallback callback) {
    m_completedCallback = std::move(callback);
    if (!m_loop) {
        Log::Error("A waiter has no frame loop to report on; it fails.");
        if (auto done = std::exchange(m_completedCallback, nullptr)) {
            done(false);
        }
        return;
    }
    m_waitResult = m_loop->StartRoutine(WaitResult(), m_lifetime);
    Execute();
}

Routine AbstractWaiter::WaitResult() {
    while (!m_completed) {
        co_await WaitFrame{};
    }
    // One report per run: the callback is taken before it is called.
    ActionCommand::CompletionCallback callback = std::move(m_completedCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    m_completedCallback = nullptr;
    m_waitResult = {};
    if (callback) {
        // Calling the local copy is the last step, so no member is read after the report.
        callback(m_result);
    }
}

}  // namespace tidora
