/*
 * Execute subscribes to each child and starts it, and the reports land in OnChildCompleted, which
 * drops a successful child from m_commands. The emptied list is the sign of success. Children must
 * therefore be added before Execute: a later one is never started, yet keeps the list from
 * emptying.
 */
#include "core/commands/ParallelCommand.h"

#include <vector>

#include "platform/log/Log.h"

namespace tidora {

void ParallelCommand::Add(std::shared_ptr<ICommand> command) {
    if (!command) {
        Log::ErrorFormat("{0}: a missing command was added and is skipped.", ToString());
        return;
    }
    m_commands.push_back(Pending{std::move(command), {}});
}

void ParallelCommand::Execute() {
    if (m_started) {
        Log::WarningFormat("{0} was executed again; a command runs once.", ToString());
        return;
    }
    m_started = true;
    // The owner may drop this command when it reports; finish starting the children first.
    const std::shared_ptr<AbstractCommand> keepAlive = weak_from_this().lock();
    if (m_commands.empty()) {
        OnCompleted(true);
        return;
    }
    // Children may complete while they start and leave the list; walk a copy of it.
    std::vector<PendingList::iterator> toStart;
    toStart.reserve(m_commands.size());
    for (auto it = m_commands.begin(); it != m_commands.end(); ++it) {
        toStart.push_back(it);
    }
    // A std::list iterator stays valid when other entries are erased, so each one works until its
    // own child succeeds.
    for (const PendingList::iterator entry : toStart) {
        // Holds the child through its Execute, since a success reported there erases the entry.
        const std::shared_ptr<ICommand> child = entry->command;
        entry->subscription = child->SubscribeCompleted(
            [this, entry](ICommand& command, bool result) { OnChildCompleted(entry, command, result); });
        child->Execute();
    }
}

void ParallelCommand::OnChildCompleted(PendingList::iterator entry, ICommand& child, bool result) {
    if (!result) {
        entry->subscription.Dispose();
        Log::ErrorFormat("Error on execute command {0}. Parallel command failed.", child.ToString());
        if (!IsCompleted()) {
            OnCompleted(false);
        }
        return;
    }
    // Keeps the child alive past the erase, as it is still inside its own report.
    const std::shared_ptr<ICommand> finished = std::move(entry->command);
    m_commands.erase(entry);
    if (m_commands.empty()) {
        OnCompleted(true);
    }
}

}  // namespace tidora
