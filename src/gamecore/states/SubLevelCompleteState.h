#pragma once

#include "gamecore/states/BaseGameState.h"

namespace tidora {

// Between two sub-levels: goes on at once; the graph picks the next sub-level or the level's end
// by "sublevels".
class SubLevelCompleteState : public BaseGameState {
protected:
    void OnEnter() override;
};

}  // namespace tidora
