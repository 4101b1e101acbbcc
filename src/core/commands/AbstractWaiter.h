#pragma once

#include <memory>

#include "core/commands/ActionCommand.h"
#include "core/commands/IOrder.h"
#include "core/commands/IWaiter.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

class DependencyContainer;

// The base of every start-up waiter. A subclass declares its `Order`, starts its work in
// `Execute` and finishes with `Complete(result)`. The result is picked up by a routine that polls
// once per frame, starting before `Execute` runs, so a waiter never reports in the frame it was
// started, even when it completes inside `Execute`.
class AbstractWaiter : public IWaiter, public IOrder {
public:
    // Resolves the action command factory and the frame loop from the container.
    explicit AbstractWaiter(DependencyContainer& container);
    AbstractWaiter(std::shared_ptr<ActionCommand::Factory> commandFactory, std::shared_ptr<FrameLoop> loop);
    ~AbstractWaiter() override;
    AbstractWaiter(const AbstractWaiter&) = delete;
    AbstractWaiter& operator=(const AbstractWaiter&) = delete;

    std::shared_ptr<AbstractCommand> GetWaiter() final;
    int Order() const override = 0;

protected:
    virtual void Execute() = 0;
    // Records the outcome; the polling routine reports it on its next run.
    void Complete(bool result);

private:
    void Start(ActionCommand::CompletionCallback callback);
    Routine WaitResult();

    std::shared_ptr<ActionCommand::Factory> m_commandFactory;
    std::shared_ptr<FrameLoop> m_loop;
    ActionCommand::CompletionCallback m_completedCallback;
    bool m_completed = false;
    bool m_result = false;
    RoutineHandle m_waitResult;
    // Expires with the waiter: ends its polling routine and disarms commands that outlive it.
    std::shared_ptr<const bool> m_lifetime = std::make_shared<const bool>(true);
};

}  // namespace tidora
