#pragma once

#include <memory>

#include "core/commands/AbstractCommand.h"
#include "platform/reactive/Disposable.h"

namespace tidora {

class DependencyContainer;
class FrameLoop;

// A command whose work starts at the end of the frame after `Execute`: whoever hears of the
// operation right after it was executed (the start signals) can still change it.
class Operation : public AbstractCommand {
public:
    // Runs on the frame loop bound in `container`.
    explicit Operation(DependencyContainer& container);

    void Execute() override;
    bool IsStarted() const { return m_started; }

protected:
    virtual void Start() = 0;

private:
    std::shared_ptr<FrameLoop> m_loop;
    bool m_executed = false;
    bool m_started = false;
    Disposable m_schedule;
};

}  // namespace tidora
