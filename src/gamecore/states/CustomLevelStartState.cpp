/*
 * Adds to the base level start the real time since startup, stored once the base has set its
 * parameters, and a start event whose tutorial mark is the text FALSE, not a boolean.
 */
#include "gamecore/states/CustomLevelStartState.h"

#include "data/gamedata/GameDataModel.h"
#include "platform/time/FrameLoop.h"
#include "services/analytics/AnalyticsEventNames.h"

namespace tidora {

void CustomLevelStartState::SetLevelParams() {
    LevelStartState::SetLevelParams();
    if (m_gameDataModel && m_frameLoop) {
        m_gameDataModel->LevelStartTime = static_cast<float>(m_frameLoop->RealTimeSinceStartup());
    }
}

void CustomLevelStartState::SendStartEvent() {
    SendEvent(AnalyticsEventNames::GAME_START_LEVEL,
              AnalyticsParameters{{"is_tutorial_level", std::string("FALSE")}});
}

}  // namespace tidora
