#pragma once

#include <list>
#include <memory>

#include "core/commands/MacroCommand.h"
#include "platform/container/Factory.h"
#include "platform/reactive/Disposable.h"

namespace tidora {

// Starts all its children at once and succeeds when every one has succeeded. A failing child is
// logged and makes the command report failure; it stays pending, so success never follows, and the
// other children keep running. The command reports once: later failures are only logged.
// An empty parallel command succeeds at once.
class ParallelCommand : public MacroCommand {
public:
    using Factory = ::tidora::Factory<ParallelCommand>;

    void Add(std::shared_ptr<ICommand> command) override;
    void Execute() override;

private:
    struct Pending {
        std::shared_ptr<ICommand> command;
        Disposable subscription;
    };
    using PendingList = std::list<Pending>;

    void OnChildCompleted(PendingList::iterator entry, ICommand& child, bool result);

    PendingList m_commands;
    bool m_started = false;
};

}  // namespace tidora
