/*
 * Delivers stored data to a panel when the command runs, not when it is created.
 */
#include "core/ui/UpdatePanelCommand.h"

#include "core/ui/UIPanel.h"

namespace tidora {

UpdatePanelCommand::UpdatePanelCommand(DependencyContainer& owner, UIPanel* uiPanel,
                                       UIPanelDataPtr uiPanelData)
    : PanelCommand(owner), m_data(std::move(uiPanelData)) {
    SetPanel(uiPanel);
    if (uiPanel != nullptr) {
        SetPanelId(uiPanel->PanelId());
    }
}

void UpdatePanelCommand::Start() {
    UIPanel* panel = Panel();
    if (panel == nullptr) {
        Complete(false);
        return;
    }
    // The data is passed on as it is, so a null record reaches the panel too.
    panel->UpdatePanel(m_data);
    Complete(true);
}

}  // namespace tidora
