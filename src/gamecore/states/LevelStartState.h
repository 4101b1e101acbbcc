#pragma once

#include "gamecore/states/BaseGameState.h"

namespace tidora {

class FrameLoop;
class GameDataModel;

// The framework's level start: clears the session record, counts the attempt, sets the level
// parameters and goes on to the first sub-level.
class LevelStartState : public BaseGameState {
public:
    void Inject(DependencyContainer& container) override;

protected:
    void OnEnter() override;
    // The player's level number from the level index, sub-level 0 (saved), the graph's
    // "sublevels" and "restarts", and the start event.
    virtual void SetLevelParams();
    virtual void SendStartEvent();

    std::shared_ptr<GameDataModel> m_gameDataModel;
    std::shared_ptr<FrameLoop> m_frameLoop;
};

}  // namespace tidora
