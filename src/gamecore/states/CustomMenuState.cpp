/*
 * Fits the base menu state to the game's own panel and its own level-complete class by overriding
 * three hooks.
 */
#include "gamecore/states/CustomMenuState.h"

#include "core/ui/UIManager.h"
#include "gamecore/menu/CustomMenuPanel.h"
#include "gamecore/states/CustomLevelCompleteState.h"
#include "gamecore/states/GameStateInterfaces.h"

namespace tidora {

bool CustomMenuState::CameFromLevelComplete() const {
    // PreviewState() is null before the first exit, and a dynamic_cast of null is null, so a menu
    // entered first answers false.
    return m_gameState && dynamic_cast<CustomLevelCompleteState*>(m_gameState->PreviewState()) != nullptr;
}

void CustomMenuState::ShowMenuPanel(std::shared_ptr<UIPanelData> data) {
    if (m_uiManager) {
        m_uiManager->ShowPanel<CustomMenuPanel>(std::move(data));
    }
}

void CustomMenuState::HideMenuPanel() {
    if (m_uiManager) {
        m_uiManager->HidePanel<CustomMenuPanel>();
    }
}

}  // namespace tidora
