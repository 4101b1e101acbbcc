#pragma once

#include "gamecore/states/LevelStartState.h"

namespace tidora {

// The game's level start: always sends the start event, marked as no tutorial, and records when
// the level started.
class CustomLevelStartState : public LevelStartState {
protected:
    void SetLevelParams() override;
    void SendStartEvent() override;
};

}  // namespace tidora
