/*
 * Shows the menu on entry and waits there until the completion event moves the graph on, or passes
 * straight through when the menu is switched off. Entry and exit test the same ShowMenu setting,
 * so the panel is hidden only by a run that may have shown it.
 */
#include "gamecore/states/MenuState.h"

#include "core/ui/UIManager.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/menu/MenuPanel.h"
#include "gamecore/menu/MenuPanelData.h"
#include "gamecore/states/GameState.h"
#include "gamecore/states/GameStateInterfaces.h"
#include "gamecore/states/LevelCompleteState.h"
#include "platform/container/DependencyContainer.h"

namespace tidora {

void MenuState::Inject(DependencyContainer& container) {
    BaseGameState::Inject(container);
    m_uiManager = container.TryResolve<UIManager>();
}

bool MenuState::CameFromLevelComplete() const {
    // The previous state is still the one left before the menu, since it changes only on a state's
    // exit. The cast also accepts classes derived from LevelCompleteState.
    return m_gameState && dynamic_cast<LevelCompleteState*>(m_gameState->PreviewState()) != nullptr;
}

void MenuState::ShowMenuPanel(std::shared_ptr<UIPanelData> data) {
    if (m_uiManager) {
        m_uiManager->ShowPanel<MenuPanel>(std::move(data));
    }
}

void MenuState::HideMenuPanel() {
    if (m_uiManager) {
        m_uiManager->HidePanel<MenuPanel>();
    }
}

void MenuState::OnEnter() {
    if (!m_gameConfig || !m_gameConfig->ShowMenu) {
        FireTrigger(GameState::OnNext);
        return;
    }
    if (!m_uiManager) {
        Log::Error("The menu state found no UI manager; the menu cannot be shown");
    }
    ShowMenuPanel(std::make_shared<MenuPanelData>(CameFromLevelComplete()));
    // The target level is shown along with the menu, without a callback.
    if (m_gameConfig->ShowLevelOnMenu && m_levelLoader) {
        m_levelLoader->Show(TargetLevelId());
    }
}

void MenuState::OnStateComplete() {
    FireTrigger(GameState::OnNext);
}

void MenuState::OnExit() {
    if (m_gameConfig && m_gameConfig->ShowMenu) {
        HideMenuPanel();
    }
}

}  // namespace tidora
