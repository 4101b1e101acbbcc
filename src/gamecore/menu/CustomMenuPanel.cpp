#include "gamecore/menu/CustomMenuPanel.h"

#include "core/ui/TransactPanel.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanelAnimator.h"
#include "data/rewards/CoinsPanel.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGraphic.h"  // completes the graphic reference that Button.h holds

namespace tidora {

void CustomMenuPanel::ShowPanel(bool showInstant) {
    // The panel's own show only: the rate-us request waits for the curtain below.
    UIPanel::ShowPanel(showInstant);
    ShowPlayerState();
    m_isShowRateUs = true;

    UIManager* manager = UiManager();
    const TransactPanel* curtain = manager ? manager->TryGetPanel<TransactPanel>() : nullptr;
    // A curtain asked to close (or still closed) covers the menu; an opened one stays registered
    // but shows nothing.
    if (curtain == nullptr || curtain->IsOpen()) {
        AfterCurtain();
        return;
    }
    // The timer outlives a menu hidden within that second: it goes on only for this showing.
    ObjectRef<CustomMenuPanel> self(*this);
    SetTransactPanelOpen(
        *manager, true,
        [self] {
            CustomMenuPanel* panel = self.Get();
            if (panel && (panel->State() == PanelState::Showing || panel->State() == PanelState::Show)) {
                panel->AfterCurtain();
            }
        },
        CURTAIN_DELAY_SECONDS);
}

void CustomMenuPanel::AfterCurtain() {
    if (m_isShowRateUs) {
        m_isShowRateUs = false;
        TryShowRateUs();
    }
    // The counter stays up over the level too, so a later menu finds it shown.
    if (UIManager* manager = UiManager(); manager && !manager->IsShow<CoinsPanel>()) {
        manager->ShowPanel<CoinsPanel>();
    }
}

void CustomMenuPanel::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<CustomMenuPanel>("Orvel.GameCore.UI.Panels.CustomMenuPanel", "Orvel.GameCore")
        .Base<MenuPanel>();
    components.Add<CustomMenuPanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_playButton", &CustomMenuPanel::m_playButton)
        .Reference("m_playText", &CustomMenuPanel::m_playText)
        .Reference("m_levelText", &CustomMenuPanel::m_levelText);
}

}  // namespace tidora
