/*
 * Handles a lost level: it closes the session as failed, shows the result or returns to the menu,
 * then spends one of the restarts kept in the graph's parameter. The fail event waits for a fail
 * with no restart left.
 */
#include "gamecore/states/LevelFailState.h"

#include "data/user/User.h"
#include "gamecore/config/GameCoreAnalyticsConfig.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/states/GameState.h"
#include "gamecore/states/SessionArgs.h"
#include "services/analytics/AnalyticsEventNames.h"

namespace tidora {

void LevelFailState::PreConfigurateSessionData(SessionArgs& session) {
    session.RestartsCount = GetParameter(GameState::Parameters::Restarts);
}

void LevelFailState::OnEnter() {
    std::shared_ptr<SessionArgs> session = EndLevel(false);
    if (m_gameConfig && m_gameConfig->ShowResultScreen) {
        ShowResult(session);
    } else {
        // Without a result screen nothing would ever lead out of the fail.
        FireTrigger(GameState::ToMenu);
    }
    // With 2 restarts the session keeps 2 and the graph drops to 1; at 0 the event goes out
    // instead.
    if (session->RestartsCount > 0) {
        SetParameter(GameState::Parameters::Restarts, session->RestartsCount - 1);
    } else {
        OnTrackEvent();
    }
}

void LevelFailState::OnTrackEvent() {
    if (m_analyticsConfig->SendEventGameFail) {
        SendAttemptsEvent(AnalyticsEventNames::GAME_FAIL_LEVEL);
    }
}

void LevelFailState::OnLevelRestart() {
    // The trigger takes effect after this handler, so the attempt is counted before the state is
    // left.
    FireTrigger(GameState::OnLevelRestart);
    if (m_user) {
        m_user->IncAttemptsCount();
    }
}

}  // namespace tidora
