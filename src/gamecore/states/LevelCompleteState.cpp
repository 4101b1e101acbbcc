/*
 * Books a won level and decides what follows. On entry the session is closed as won, the player's
 * index moves on and is saved, the loader is asked for the level at the new index, and the result
 * screen or the menu trigger ends the sequence. A restart steps the index back and leaves through
 * OnNext, the same trigger that leads to the next level.
 */
#include "gamecore/states/LevelCompleteState.h"

#include "data/user/User.h"
#include "gamecore/config/GameCoreAnalyticsConfig.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/states/GameState.h"
#include "gamecore/states/GameStateInterfaces.h"
#include "platform/container/DependencyContainer.h"
#include "services/analytics/AnalyticsEventNames.h"

namespace tidora {

void LevelCompleteState::Inject(DependencyContainer& container) {
    LevelEndState::Inject(container);
    m_levelCompleteListener = container.TryResolve<ILevelCompleteListener>();
}

void LevelCompleteState::OnEnter() {
    std::shared_ptr<SessionArgs> session = EndLevel(true);
    if (m_user) {
        UserModel& data = *m_user->Data();
        // Has to come before the preload, which reads the index through TargetLevelId(): a win at
        // index 4 stores 5, and the load below asks for index 5.
        data.CurrentLevelIndex.SetValue(data.CurrentLevelIndex.Value() + 1);
        data.CurrentSubLevel.SetValue(0);
        m_user->Save();
    }
    if (m_gameConfig && m_gameConfig->UnloadLevelBeforeResult && m_levelLoader) {
        m_levelLoader->TryHideCurrentLevel();
    }
    if (m_gameConfig && m_gameConfig->LevelPreLoads && m_levelLoader) {
        m_levelLoader->Load(TargetLevelId());
    }
    OnTrackEvent();
    if (m_levelCompleteListener && m_user) {
        m_levelCompleteListener->OnLevelComplete(m_user->Data()->CurrentLevelNumber);
    }
    if (m_gameConfig && m_gameConfig->ShowResultScreen) {
        ShowResult(session);
    } else {
        FireTrigger(GameState::ToMenu);
    }
}

void LevelCompleteState::OnTrackEvent() {
    if (m_analyticsConfig->SendEventCompleteLevel) {
        SendAttemptsEvent(AnalyticsEventNames::GAME_COMPLETE_LEVEL);
    }
}

void LevelCompleteState::OnLevelRestart() {
    if (m_user) {
        UserModel& data = *m_user->Data();
        // Takes back the step made in OnEnter, 5 to 4 in that example; the sub-level is not
        // touched, as OnEnter already set it to 0.
        data.CurrentLevelIndex.SetValue(data.CurrentLevelIndex.Value() - 1);
        data.AttemptsLevel -= 1;
        data.AttemptsCount = 1;
        m_user->Save();
    }
    OnReplayPrepared();
    FireTrigger(GameState::OnNext);
}

}  // namespace tidora
