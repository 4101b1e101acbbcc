/*
 * Holds what the won and failed ends of a level share. EndLevel marks the session record, lets the
 * derived state add to it and only then fires the signal, so receivers get it filled in; the
 * derived state then passes the same record to ShowResult. The two event handlers turn the
 * player's choice into graph triggers, and leaving the state hides the level.
 */
#include "gamecore/states/LevelEndState.h"

#include "data/user/User.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/states/GameCoreDataModel.h"
#include "gamecore/states/GameState.h"
#include "gamecore/states/GameStateInterfaces.h"
#include "gamecore/states/SessionArgsSignal.h"
#include "platform/container/DependencyContainer.h"
#include "platform/container/SignalBus.h"
#include "platform/log/Log.h"

namespace tidora {

void LevelEndState::Inject(DependencyContainer& container) {
    BaseGameState::Inject(container);
    m_signalBus = container.TryResolve<SignalBus>();
    m_gameCore = container.TryResolve<IGameCore>();
}

std::shared_ptr<SessionArgs> LevelEndState::EndLevel(bool isWin) {
    // The model's record is reused, so a pointer kept from an earlier level sees these changes
    // too. Without a model a fresh record serves this end alone.
    std::shared_ptr<SessionArgs> session =
        m_gameCoreDataModel ? m_gameCoreDataModel->LastSessionData() : std::make_shared<SessionArgs>();
    session->IsWin = isWin;
    PreConfigurateSessionData(*session);
    if (m_signalBus && m_signalBus->IsDeclared<SessionArgsSignal>()) {
        m_signalBus->Fire(SessionArgsSignal{session});
    }
    return session;
}

void LevelEndState::ShowResult(const std::shared_ptr<SessionArgs>& session) {
    if (m_gameCore) {
        m_gameCore->ShowResult(session);
    } else {
        Log::Error("No game core is there to show the result screen");
    }
}

void LevelEndState::OnReturnToMenu() {
    FireTrigger(GameState::ToMenu);
}

void LevelEndState::OnStateComplete() {
    FireTrigger(GameState::OnNext);
}

void LevelEndState::SendAttemptsEvent(const char* name) {
    if (m_user) {
        SendEvent(name, AnalyticsParameters{{"attempts_count", int64_t{m_user->Data()->AttemptsCount}}});
    }
}

void LevelEndState::OnExit() {
    // A derived state keeps the level in place by overriding NeedHideLevelOnExit().
    if (NeedHideLevelOnExit() && m_levelLoader) {
        m_levelLoader->TryHideCurrentLevel();
    }
}

}  // namespace tidora
