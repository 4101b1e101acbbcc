/*
 * Delays a command's work: Execute marks the command as used, waits for the next frame and then
 * for its end, and only then calls the subclass's Start.
 */
#include "core/modules/Operation.h"

#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

Operation::Operation(DependencyContainer& container) : m_loop(container.Resolve<FrameLoop>()) {}

void Operation::Execute() {
    if (m_executed) {
        Log::WarningFormat("{0} was executed again; an operation runs once.", ToString());
        return;
    }
    m_executed = true;
    // The scheduled steps hold the operation: callers may drop it once it is executed.
    std::shared_ptr<AbstractCommand> self = shared_from_this();
    if (!m_loop) {
        Log::ErrorFormat("{0} has no frame loop to start on", ToString());
        return;
    }
    FrameLoop& loop = *m_loop;
    // Executed in frame 5, Start runs at the end of frame 6; m_schedule holds whichever wait is
    // pending.
    m_schedule = loop.NextFrame([this, self, &loop] {
        m_schedule = loop.EndOfFrame([this, self] {
            m_started = true;
            Start();
        });
    });
}

}  // namespace tidora
