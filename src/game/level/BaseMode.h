#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/level/IMode.h"
#include "gamecore/states/BaseGameStateEvent.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class BaseGameState;
class CamerasManager;
class DependencyContainer;
class GameConfig;
class GameDataModel;
class GamePanel;
class IAnalytics;
class SessionArgs;
class StateManagerProxy;
class UIManager;
class UIPanel;
class User;

// The common base of the play modes: the hand-shake with the game panel, completion, and the win
// result screen.
//
// The game panel is shown by the level at the first sub-level start, usually some frames after
// the modes are shown; a mode asks for its panel set-up with RequestSetupGamePanel and binds its
// widgets in SetupGamePanel, which runs once per request, now or when the panel is there.
class BaseMode : public Component, public IMode {
public:
    // A mode's final progress, carried to the result screen.
    struct ProgressBarItem {
        int CurrentProgress = 0;
        int MaxProgress = 0;
        int SuccessProgress = 0;
    };

    virtual void Inject(DependencyContainer& container);

    // ---- IMode
    Event<IMode&>& EventModeCompleted() override { return m_eventModeCompleted; }
    SceneObject& ModeNode() const override { return Object(); }
    void DestroyModeController() override { Destroy(); }
    int ModeStepIndex() const override { return 0; }
    int ModeStepsCount() const override { return 0; }
    // Stores the level and waits for the first entry into the sub-level start state.
    void Init(TidoraLevelInfo& tidoraLevelInfo) override;
    void DeInit() override;
    void ShowMode() override {}
    void HideMode() override {}
    void SwitchToDirtState() override {}

    // The first entry into the sub-level start state: the panel hand-shake starts. The level
    // calls it itself when it is initialised while that state is current already.
    virtual void OnSublevelStartStateEnter();

    // Raised when the game panel becomes known.
    Event<> EventGamePanelInited;

    TidoraLevelInfo* GetTidoraLevelInfo() const { return m_tidoraLevelInfo.Get(); }
    GamePanel* GetGamePanel() const { return m_gamePanel.Get(); }

    const std::shared_ptr<StateManagerProxy>& GetStateManagerProxy() const { return m_stateManagerProxy; }
    const std::shared_ptr<UIManager>& GetUIManager() const { return m_uiManager; }
    const std::shared_ptr<GameConfig>& GetGameConfig() const { return m_gameConfig; }
    const std::shared_ptr<GameDataModel>& GetGameDataModel() const { return m_gameDataModel; }
    const std::shared_ptr<IAnalytics>& GetAnalytics() const { return m_analytics; }
    const std::shared_ptr<User>& GetUser() const { return m_user; }
    const std::shared_ptr<CamerasManager>& GetCamerasManager() const { return m_camerasManager; }

    // Calls SetupGamePanel now when the panel is known, else once it is.
    void RequestSetupGamePanel();
    // Opens the screen-transition shutter when it is closed, so that a mode never starts behind it.
    void TryHideTransactPanel();
    // Raises EventModeCompleted with this mode.
    void CompleteMode();
    // The win result screen of this mode; `eventResultPanelHide` hears every panel hidden from
    // then on (it ignores what is no result panel and unsubscribes through StopWaitingForResultPanel).
    virtual void ShowResultPanel(std::function<void(UIPanel&)> eventResultPanelHide,
                                 const ProgressBarItem& progressBarItem);
    void StopWaitingForResultPanel() { m_resultPanelHide.Dispose(); }
    // The session the win result screen of this mode is shown with.
    std::shared_ptr<SessionArgs> MakeWinSession(const ProgressBarItem& progressBarItem) const;

protected:
    // Where a concrete mode binds its widgets on the panel.
    virtual void SetupGamePanel() {}
    virtual void OnGamePanelShow(UIPanel& panel);
    void OnDestroyed() override;

    void OnGamePanelInited();
    void InitGamePanel();
    // Stops every wait for the panel (its appearance and a set-up request).
    void StopWaitingForGamePanel();

private:
    void StopWatchingStates();

    Event<IMode&> m_eventModeCompleted;
    ObjectRef<TidoraLevelInfo> m_tidoraLevelInfo;
    ObjectRef<GamePanel> m_gamePanel;

    std::shared_ptr<StateManagerProxy> m_stateManagerProxy;
    std::shared_ptr<UIManager> m_uiManager;
    std::shared_ptr<GameConfig> m_gameConfig;
    std::shared_ptr<GameDataModel> m_gameDataModel;
    std::shared_ptr<IAnalytics> m_analytics;
    std::shared_ptr<User> m_user;
    std::shared_ptr<CamerasManager> m_camerasManager;

    std::optional<BaseGameStateEvent::Handle> m_stateEnter;
    Disposable m_panelShow;
    Disposable m_panelInited;
    int m_pendingSetups = 0;
    Disposable m_resultPanelHide;
};

}  // namespace tidora
