#pragma once

#include "gamecore/states/MenuState.h"

namespace tidora {

// The game's menu: the game's menu panel, and "just completed" means the game's level-complete
// state.
class CustomMenuState : public MenuState {
protected:
    bool CameFromLevelComplete() const override;
    void ShowMenuPanel(std::shared_ptr<UIPanelData> data) override;
    void HideMenuPanel() override;
};

}  // namespace tidora
