/*
 * Takes a panel through its hide in two stages. The first starts the hide and polls the panel's
 * state on the frame loop until it reads Hide; the second hands the panel to an unload command and
 * reports that command's result. The panel is looked up again on each poll, so one destroyed
 * halfway ends the command with failure.
 */
#include "core/ui/HidePanelCommand.h"

#include "core/ui/UIPanel.h"
#include "core/ui/UnloadPanelCommand.h"
#include "platform/log/Log.h"

namespace tidora {

HidePanelCommand::HidePanelCommand(DependencyContainer& owner, UIPanel* panel, bool isInstanceAnim)
    : PanelCommand(owner),
      m_isInstanceAnim(isInstanceAnim),
      m_unloadPanelCommandFactory(owner.TryResolve<UnloadPanelCommand::Factory>()) {
    SetPanel(panel);
    // The id is stored apart from the reference, so Start can still name a panel that has been
    // destroyed since.
    if (panel != nullptr) {
        SetPanelId(panel->PanelId());
    }
}

void HidePanelCommand::Start() {
    UIPanel* panel = Panel();
    if (panel == nullptr) {
        Log::WarningFormat("Panel {0} was gone before its hide started", PanelId());
        Complete(false);
        return;
    }
    std::shared_ptr<AbstractCommand> self = shared_from_this();
    m_stateCheck = Loop().EveryUpdate([this, self] { CheckState(); });
    panel->HidePanel(m_isInstanceAnim);
}

void HidePanelCommand::CheckState() {
    UIPanel* panel = Panel();
    if (panel == nullptr) {
        m_stateCheck.Dispose();
        Complete(false);
        return;
    }
    if (panel->State() != PanelState::Hide) {
        return;
    }
    // Polling ends before the unload is created, so a later update cannot create a second one.
    m_stateCheck.Dispose();
    if (!m_unloadPanelCommandFactory) {
        Log::ErrorFormat("Panel {0} cannot be unloaded: no unload command factory is bound", PanelId());
        Complete(false);
        return;
    }
    m_unload = m_unloadPanelCommandFactory->Create(panel);
    // The unload is this command's own; a strong hold from its listener would be a cycle.
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    m_unloadDone = m_unload->SubscribeCompleted([this, weak](ICommand&, bool result) {
        if (const std::shared_ptr<AbstractCommand> self = weak.lock()) {
            m_unloadDone.Dispose();
            Complete(result);
        }
    });
    m_unload->Execute();
}

}  // namespace tidora
