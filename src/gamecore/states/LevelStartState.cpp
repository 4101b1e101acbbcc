/*
 * Prepares a new play of the player's level, then leaves at once through the next-state trigger.
 * OnEnter clears the previous session's record before the new attempt is counted, and
 * SetLevelParams fills the graph parameters before the trigger fires, because the graph chooses
 * its path by them. An override of SetLevelParams has to keep that order.
 */
#include "gamecore/states/LevelStartState.h"

#include "data/gamedata/GameDataModel.h"
#include "data/user/User.h"
#include "gamecore/config/GameCoreAnalyticsConfig.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/states/GameCoreDataModel.h"
#include "gamecore/states/GameState.h"
#include "platform/container/DependencyContainer.h"
#include "platform/time/FrameLoop.h"
#include "services/analytics/AnalyticsEventNames.h"

namespace tidora {

void LevelStartState::Inject(DependencyContainer& container) {
    BaseGameState::Inject(container);
    m_gameDataModel = container.TryResolve<GameDataModel>();
    m_frameLoop = container.TryResolve<FrameLoop>();
}

void LevelStartState::OnEnter() {
    if (m_gameCoreDataModel) {
        m_gameCoreDataModel->LastSessionData()->Clear();
    }
    if (m_user) {
        m_user->IncAttemptsCount();
    }
    SetLevelParams();
    FireTrigger(GameState::OnNext);
}

void LevelStartState::SetLevelParams() {
    // Stays 0 when the user, the levels configuration or the record for this level is absent.
    int subLevels = 0;
    if (m_user) {
        UserModel& data = *m_user->Data();
        const int levelIndex = data.CurrentLevelIndex.Value();
        // The index counts from 0 and the number from 1, so index 4 is level number 5.
        data.CurrentLevelNumber = levelIndex + 1;
        data.CurrentSubLevel.SetValue(0);
        // Saved after both assignments, so the stored progress starts this level at its first
        // sub-level.
        m_user->Save();
        if (m_gameConfig && m_gameConfig->m_levelsConfig) {
            if (const LevelRecord* record = m_gameConfig->m_levelsConfig->GetLevelConfig(levelIndex)) {
                subLevels = static_cast<int>(record->SubLevels.size());
            }
        }
    }
    SetParameter(GameState::Parameters::SubLevels, subLevels);
    SetParameter(GameState::Parameters::Restarts, m_gameConfig ? m_gameConfig->Restarts : 0);
    SendStartEvent();
}

void LevelStartState::SendStartEvent() {
    if (m_analyticsConfig->SendEventGameStart) {
        SendEvent(AnalyticsEventNames::GAME_START_LEVEL);
    }
}

}  // namespace tidora
