/*
 * Carries a play mode from the start of a sub-level to its result screen. Init subscribes to the
 * sub-level start state; the first entry looks for the game panel or waits until it is shown, and
 * EventGamePanelInited then runs the set-ups requested meanwhile. Inject must come before Init, or
 * there is no state manager to subscribe to. Completion and the result screen are left to the
 * concrete mode or other callers to trigger.
 */
#include "game/level/BaseMode.h"

#include <utility>

#include "core/ui/TransactPanel.h"
#include "core/ui/UIManager.h"
#include "data/gamedata/GameDataModel.h"
#include "data/user/User.h"
#include "game/level/CamerasManager.h"
#include "game/level/CustomResultLevelWidgetData.h"
#include "game/level/GameConfig.h"
#include "game/level/GamePanel.h"
#include "game/level/TidoraLevelInfo.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/result/ResultPanelData.h"
#include "gamecore/result/ResultWidgetData.h"
#include "gamecore/states/SessionArgs.h"
#include "gamecore/states/StateManagerProxy.h"
#include "gamecore/states/SubLevelStartState.h"
#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"
#include "services/analytics/IAnalytics.h"

namespace tidora {

void BaseMode::Inject(DependencyContainer& container) {
    m_stateManagerProxy = container.TryResolve<StateManagerProxy>();
    m_uiManager = container.TryResolve<UIManager>();
    m_gameConfig = container.TryResolve<GameConfig>();
    m_gameDataModel = container.TryResolve<GameDataModel>();
    m_analytics = container.TryResolve<IAnalytics>();
    m_user = container.TryResolve<User>();
    m_camerasManager = container.TryResolve<CamerasManager>();
}

void BaseMode::Init(TidoraLevelInfo& tidoraLevelInfo) {
    m_tidoraLevelInfo = ObjectRef<TidoraLevelInfo>(tidoraLevelInfo);
    // A repeated Init would otherwise overwrite the only handle to the earlier subscription, which
    // could then not be removed.
    StopWatchingStates();
    if (m_stateManagerProxy) {
        m_stateEnter = m_stateManagerProxy->StateEnterSubscribers.Subscribe<SubLevelStartState>(
            [this](BaseGameState&) { OnSublevelStartStateEnter(); });
    }
}

void BaseMode::DeInit() {
    // The known game panel is kept, so after another Init a set-up request can run at once while
    // that panel exists.
    StopWatchingStates();
    StopWaitingForGamePanel();
    StopWaitingForResultPanel();
    m_tidoraLevelInfo.Reset();
}

void BaseMode::OnSublevelStartStateEnter() {
    // Unsubscribing first makes this a one-time step: later entries into the state do not start
    // the panel search again.
    StopWatchingStates();
    InitGamePanel();
}

void BaseMode::InitGamePanel() {
    GamePanel* panel = m_uiManager ? m_uiManager->TryGetPanel<GamePanel>() : nullptr;
    if (panel == nullptr) {
        // An active watch is left alone, so calling this twice while the panel is absent does not
        // subscribe twice.
        if (m_uiManager && !m_panelShow.IsActive()) {
            m_panelShow =
                m_uiManager->EventPanelShow.Subscribe([this](UIPanel& shown) { OnGamePanelShow(shown); });
        }
        return;
    }
    // Stored before the event is raised, because the set-ups it starts may read the panel through
    // GetGamePanel.
    m_gamePanel = ObjectRef<GamePanel>(*panel);
    EventGamePanelInited.Raise();
}

void BaseMode::OnGamePanelShow(UIPanel& panel) {
    // The event reports any panel shown, so the wait goes on until a GamePanel comes.
    if (dynamic_cast<GamePanel*>(&panel) == nullptr) {
        return;
    }
    // Disposed before the new lookup: should that still find no panel, InitGamePanel sees no
    // active watch and can subscribe again.
    m_panelShow.Dispose();
    InitGamePanel();
}

void BaseMode::RequestSetupGamePanel() {
    if (m_gamePanel) {
        SetupGamePanel();
        return;
    }
    // Each request waiting runs its own set-up once the panel is known.
    ++m_pendingSetups;
    if (!m_panelInited.IsActive()) {
        m_panelInited = EventGamePanelInited.Subscribe([this] { OnGamePanelInited(); });
    }
}

void BaseMode::OnGamePanelInited() {
    m_panelInited.Dispose();
    // The count is moved out before the loop. Three early requests share one subscription but give
    // three SetupGamePanel calls, even if one of them stops the waiting.
    for (int pending = std::exchange(m_pendingSetups, 0); pending > 0; --pending) {
        SetupGamePanel();
    }
}

void BaseMode::StopWaitingForGamePanel() {
    m_panelShow.Dispose();
    m_panelInited.Dispose();
    m_pendingSetups = 0;
}

void BaseMode::TryHideTransactPanel() {
    if (!m_uiManager) {
        return;
    }
    if (TransactPanel* shutter = m_uiManager->TryGetPanel<TransactPanel>(); shutter && !shutter->IsOpen()) {
        SetTransactPanelOpen(*m_uiManager, true);
    }
}

std::shared_ptr<SessionArgs> BaseMode::MakeWinSession(const ProgressBarItem& progressBarItem) const {
    auto session = std::make_shared<SessionArgs>();
    session->IsWin = true;
    // Stored indices are zero-based and shown numbers one-based: level index 2 and mode index 1
    // read "3-2". Without a user or a level the number falls back to 1.
    const int levelNumber = m_user ? m_user->Data()->CurrentLevelIndex.Value() + 1 : 1;
    const TidoraLevelInfo* level = m_tidoraLevelInfo.Get();
    const int sublevelNumber = level ? level->PublicCurrentModeIndex() + 1 : 1;
    session->AddWidgetArgs(std::make_shared<CustomResultLevelWidgetData>(levelNumber, sublevelNumber));
    auto title = session->GetOrCreateWidgetArgs<ResultTitleWidgetData>();
    title->IsWin = true;
    auto progress = session->GetOrCreateWidgetArgs<ResultProgressWidgetData>();
    progress->CurrentProgress = progressBarItem.CurrentProgress;
    progress->MaxProgress = progressBarItem.MaxProgress;
    progress->SuccessProgress = progressBarItem.SuccessProgress;
    auto money = session->GetOrCreateWidgetArgs<MoneyProfitData>();
    money->IsWin = true;
    // The multiplier is only passed along; the profit below is the unmultiplied amount. Without a
    // config, a default-built one supplies it, which gives 100.
    money->Multiplier = 2;
    money->SoftMoneyProfit = (m_gameConfig ? *m_gameConfig : GameConfig()).DefaultLevelSoftMoneyProfit();
    return session;
}

void BaseMode::ShowResultPanel(std::function<void(UIPanel&)> eventResultPanelHide,
                               const ProgressBarItem& progressBarItem) {
    if (!m_uiManager) {
        Log::ErrorFormat("Mode {0} has no UI manager to show its result panel on", Name());
        return;
    }
    m_uiManager->ShowPanel<ResultPanel>(std::make_shared<ResultPanelData>(MakeWinSession(progressBarItem)));
    // The previous hide handler goes even when the new one is empty. Subscribing after ShowPanel
    // keeps hides raised during that call from reaching the new handler.
    m_resultPanelHide.Dispose();
    if (eventResultPanelHide) {
        m_resultPanelHide = m_uiManager->EventPanelHide.Subscribe(std::move(eventResultPanelHide));
    }
}

void BaseMode::CompleteMode() {
    m_eventModeCompleted.Raise(*this);
}

void BaseMode::StopWatchingStates() {
    if (m_stateEnter && m_stateManagerProxy) {
        m_stateManagerProxy->StateEnterSubscribers.Unsubscribe<SubLevelStartState>(*m_stateEnter);
    }
    // Cleared in either case, so calling this again does nothing.
    m_stateEnter.reset();
}

void BaseMode::OnDestroyed() {
    // The callbacks capture `this`, so they are removed here too, in case DeInit was not called
    // before destruction.
    StopWatchingStates();
    StopWaitingForGamePanel();
    StopWaitingForResultPanel();
    Component::OnDestroyed();
}

}  // namespace tidora
