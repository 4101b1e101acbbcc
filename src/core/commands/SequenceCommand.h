#pragma once

#include <deque>
#include <memory>

#include "core/commands/MacroCommand.h"
#include "platform/container/Factory.h"
#include "platform/reactive/Disposable.h"

namespace tidora {

// Runs its children one after another, in the order they were added, and stops at the first
// failure: that child is logged, the sequence reports failure and the rest never start.
// An empty sequence succeeds at once. The queue is consumed while running, so a sequence runs once.
class SequenceCommand : public MacroCommand {
public:
    using Factory = ::tidora::Factory<SequenceCommand>;

    void Add(std::shared_ptr<ICommand> command) override;
    void Execute() override;

private:
    void RunNext();
    void OnChildCompleted(ICommand& child, bool result);

    std::deque<std::shared_ptr<ICommand>> m_commands;
    std::shared_ptr<ICommand> m_current;
    Disposable m_currentSubscription;
    bool m_started = false;
    // Children that complete inside their own Execute hand the next start back to the loop in
    // RunNext instead of nesting it, so a long sequence does not grow the stack.
    bool m_advancing = false;
    bool m_advanceRequested = false;
};

}  // namespace tidora
