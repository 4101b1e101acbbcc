#pragma once

#include <memory>

#include "gamecore/states/BaseGameState.h"

namespace tidora {

class UIManager;
class UIPanelData;

// The framework's menu: shows the menu panel (told whether a level was just completed) and goes
// on to the level start when the player presses play. With the configuration's ShowMenu off it
// passes straight on and never touches the panel.
class MenuState : public BaseGameState {
public:
    void Inject(DependencyContainer& container) override;

protected:
    void OnEnter() override;
    void OnExit() override;
    void OnStateComplete() override;

    // Whether the state left last ended a level with a win.
    virtual bool CameFromLevelComplete() const;
    virtual void ShowMenuPanel(std::shared_ptr<UIPanelData> data);
    virtual void HideMenuPanel();

    std::shared_ptr<UIManager> m_uiManager;
};

}  // namespace tidora
