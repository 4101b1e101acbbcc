/*
 * Gives panel commands a single run: Execute books Start for the next frame, and the flags make
 * repeated calls and starts after a cancel do nothing.
 */
#include "core/ui/PanelCommand.h"

#include "core/ui/UIPanel.h"
#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

PanelCommand::PanelCommand(DependencyContainer& owner) : m_loop(owner.Resolve<FrameLoop>()) {}

void PanelCommand::Execute() {
    if (m_executed) {
        Log::WarningFormat("Command {0} executed again; it runs once", ToString());
        return;
    }
    // Set before the loop is checked, so an attempt that fails for want of a loop cannot be
    // repeated.
    m_executed = true;
    // The callback holds the command, so that nobody needs to keep it until it has started.
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    std::shared_ptr<AbstractCommand> self = weak.lock();
    if (!m_loop) {
        Log::ErrorFormat("Command {0} has no frame loop to start on", ToString());
        Complete(false);
        return;
    }
    m_nextFrame = m_loop->NextFrame([this, self] {
        if (m_canceled || m_started) {
            return;
        }
        m_started = true;
        Start();
    });
}

void PanelCommand::Cancel() {
    if (m_canceled) {
        return;
    }
    // The flag is raised before OnCanceled, so work being stopped already sees Canceled() as true
    // and a nested Cancel returns at once.
    m_canceled = true;
    OnCanceled();
    Complete(false);
}

void PanelCommand::Complete(bool result) {
    if (IsCompleted()) {
        return;
    }
    OnCompleted(result);
}

void PanelCommand::SetPanel(UIPanel* panel) {
    m_panel = ObjectRef<UIPanel>(panel);
}

}  // namespace tidora
