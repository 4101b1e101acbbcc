#include "core/ui/PanelCommand.h"

#include "core/ui/UIPanel.h"
#include "platform/log/Log.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

PanelCommand::PanelCommand(FrameLoop& loop) : m_loop(loop) {}

void PanelCommand::Execute() {
    if (m_executed) {
        Log::WarningFormat("Command {0} executed again; it runs once", ToString());
        return;
    }
    m_executed = true;
    // The callback holds the command, so that nobody needs to keep it until it has started.
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    std::shared_ptr<AbstractCommand> self = weak.lock();
    m_nextFrame = m_loop.NextFrame([this, self] {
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
