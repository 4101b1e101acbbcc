/*
 * Extends the replay of a won level: the stored sub-level attempts are cleared and saved before
 * the base state fires its trigger, or left alone without a model.
 */
#include "gamecore/states/CustomLevelCompleteState.h"

#include "data/gamedata/GameDataModel.h"
#include "platform/container/DependencyContainer.h"

namespace tidora {

void CustomLevelCompleteState::Inject(DependencyContainer& container) {
    LevelCompleteState::Inject(container);
    m_gameDataModel = container.TryResolve<GameDataModel>();
}

void CustomLevelCompleteState::OnReplayPrepared() {
    if (m_gameDataModel) {
        m_gameDataModel->Data()->SublevelAttemptsItems.clear();
        m_gameDataModel->Save();
    }
}

}  // namespace tidora
