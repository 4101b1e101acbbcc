/*
 * Tears a panel down within a single Start call and then reports the result. The UI manager is
 * held weakly and may be missing; the panel is still destroyed then, but its layer is left in
 * place.
 */
#include "core/ui/UnloadPanelCommand.h"

#include "core/ui/PanelLayer.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanel.h"
#include "platform/log/Log.h"

namespace tidora {

UnloadPanelCommand::UnloadPanelCommand(DependencyContainer& owner, UIPanel* panel)
    : PanelCommand(owner), m_uiManager(owner.TryResolve<UIManager>()) {
    SetPanel(panel);
    if (panel != nullptr) {
        // Copied now, so that the warning in Start can still name a panel that has gone by then.
        SetPanelId(panel->PanelId());
    }
}

void UnloadPanelCommand::Start() {
    UIPanel* panel = Panel();
    if (panel == nullptr) {
        Log::WarningFormat("Panel {0} was gone before it was unloaded", PanelId());
        Complete(false);
        return;
    }
    panel->DeInitialize();
    const std::shared_ptr<UIManager> manager = m_uiManager.lock();
    const bool managerAlive = manager && !manager->IsDestroyed();
    PanelLayer* layer = managerAlive ? manager->FindLayer(panel->GetPanelOrder()) : nullptr;
    if (layer == nullptr) {
        // The parent search has to come before the panel's object is destroyed.
        layer = panel->GetComponentInParent<PanelLayer>(true);
    }
    if (layer != nullptr) {
        layer->RemovePanel(*panel);
    }
    panel->Object().Destroy();
    if (managerAlive && layer != nullptr) {
        manager->TryDestroyLayer(layer);
    }
    Complete(true);
}

}  // namespace tidora
