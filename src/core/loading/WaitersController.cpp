/*
 * Turns the waiters resolved at construction into one cached sequence command, built by Initialize
 * when auto start is on and otherwise by the first GetWaitersLoader call.
 */
#include "core/loading/WaitersController.h"

#include "core/commands/OrderExtension.h"
#include "platform/log/Log.h"

namespace tidora {

WaitersController::WaitersController(DependencyContainer& container)
    : m_autoStart(container.ResolveValue<bool>(AUTO_START_WAITERS_ID, true)),
      m_waiters(container.ResolveAll<IWaiter>()),
      m_macroCommandsFactory(container.Resolve<MacroCommandsFactory>()) {}

void WaitersController::Initialize() {
    if (m_autoStart) {
        GetWaitersLoader();
    }
}

std::shared_ptr<AbstractCommand> WaitersController::GetWaitersLoader() {
    if (m_waitersLoader) {
        Log::Info("Return existing waiter");
        return m_waitersLoader;
    }
    std::shared_ptr<MacroCommand> sequence = m_macroCommandsFactory->Create(MacroCommandType::Sequence);
    OrderExtension::Sort(m_waiters);
    for (const auto& waiter : m_waiters) {
        if (!waiter) {
            continue;
        }
        // A waiter that returns no command is left out, so the sequence may end up empty; it is
        // cached and returned all the same.
        if (std::shared_ptr<AbstractCommand> command = waiter->GetWaiter()) {
            sequence->Add(command);
        }
    }
    m_waitersLoader = sequence;
    return m_waitersLoader;
}

}  // namespace tidora
