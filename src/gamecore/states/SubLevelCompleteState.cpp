/*
 * Passes straight through: entering it fires the next-state trigger.
 */
#include "gamecore/states/SubLevelCompleteState.h"

#include "gamecore/states/GameState.h"

namespace tidora {

void SubLevelCompleteState::OnEnter() {
    FireTrigger(GameState::OnNext);
}

}  // namespace tidora
