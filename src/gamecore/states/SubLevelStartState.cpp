/*
 * Runs one sub-level from showing it to its win or fail, and turns either result into a trigger
 * for the graph. The fail subscription lasts exactly from OnEnter to OnExit and is made before
 * loading, so a fail raised during the load is heard.
 */
#include "gamecore/states/SubLevelStartState.h"

#include "data/user/User.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/states/GameState.h"
#include "gamecore/states/StateManagerProxy.h"

namespace tidora {

void SubLevelStartState::OnEnter() {
    if (auto proxy = std::dynamic_pointer_cast<StateManagerProxy>(m_levelResult)) {
        m_levelFail = proxy->OnLevelFailEvent.Subscribe([this] { OnLevelFail(); });
    }
    LoadLevel();
}

void SubLevelStartState::LoadLevel() {
    if (m_levelLoader) {
        // The callback may come after this state is destroyed; the lifetime token is tested before
        // `this` is used.
        m_levelLoader->Show(TargetLevelId(), [this, alive = Lifetime()](LevelInfo* level) {
            if (!alive.expired()) {
                OnLevelShowed(level);
            }
        });
    }
}

void SubLevelStartState::OnLevelComplete() {
    if (m_user) {
        ObservableValue<int>& subLevel = m_user->Data()->CurrentSubLevel;
        subLevel.SetValue(subLevel.Value() + 1);
    }
    // Counted down before the trigger, because the graph decides by it: with 3 sub-levels, the
    // first win leaves 2.
    SetParameter(GameState::Parameters::SubLevels, GetParameter(GameState::Parameters::SubLevels) - 1);
    FireTrigger(GameState::OnLevelComplete);
}

void SubLevelStartState::OnLevelFail() {
    FireTrigger(GameState::OnLevelFail);
}

void SubLevelStartState::OnExit() {
    m_levelFail.Dispose();
}

}  // namespace tidora
