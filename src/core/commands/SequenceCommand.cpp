/*
 * Execute enters RunNext, which takes one child off the queue, subscribes to it and starts it.
 * OnChildCompleted then either reports failure or calls RunNext for the next child. m_advancing
 * tells whether that call comes from inside the loop or from a later completion.
 */
#include "core/commands/SequenceCommand.h"

#include "platform/log/Log.h"

namespace tidora {

void SequenceCommand::Add(std::shared_ptr<ICommand> command) {
    if (!command) {
        Log::ErrorFormat("{0}: a missing command was added and is skipped.", ToString());
        return;
    }
    m_commands.push_back(std::move(command));
}

void SequenceCommand::Execute() {
    if (m_started) {
        Log::WarningFormat("{0} was executed again; a command runs once.", ToString());
        return;
    }
    m_started = true;
    RunNext();
}

void SequenceCommand::RunNext() {
    // With two children that complete inside Execute, each sets the request flag here; the loop
    // takes two more turns, and the last finds the queue empty and reports success.
    if (m_advancing) {
        m_advanceRequested = true;
        return;
    }
    // The owner may drop this sequence when it reports; finish the loop first.
    const std::shared_ptr<AbstractCommand> keepAlive = weak_from_this().lock();
    m_advancing = true;
    do {
        m_advanceRequested = false;
        if (m_commands.empty()) {
            m_advancing = false;
            OnCompleted(true);
            return;
        }
        m_current = std::move(m_commands.front());
        m_commands.pop_front();
        // OnChildCompleted moves m_current away, so this copy keeps the child alive until its
        // Execute returns.
        const std::shared_ptr<ICommand> child = m_current;
        m_currentSubscription = child->SubscribeCompleted(
            [this](ICommand& command, bool result) { OnChildCompleted(command, result); });
        child->Execute();
    } while (m_advanceRequested);
    m_advancing = false;
}

void SequenceCommand::OnChildCompleted(ICommand& child, bool result) {
    m_currentSubscription.Dispose();
    const std::shared_ptr<ICommand> finished = std::move(m_current);
    if (!result) {
        Log::ErrorFormat("Error on execute command {0}. Sequence command failed.", child.ToString());
        OnCompleted(false);
        return;
    }
    RunNext();
}

}  // namespace tidora
