#pragma once

#include <memory>

#include "gamecore/states/LevelEndState.h"

namespace tidora {

class ILevelCompleteListener;

// The framework's level complete: the level is won, the player's level index moves on (saved),
// the next level is preloaded, and the result screen (or the menu) follows. From the result
// screen: back to the menu, on to the next level start, or a replay of the level just won.
class LevelCompleteState : public LevelEndState {
public:
    void Inject(DependencyContainer& container) override;

protected:
    void OnEnter() override;
    void OnLevelRestart() override;

    // "game_complete_level" with the attempts, when the switch is on.
    virtual void OnTrackEvent();
    // After a replay has moved the player back; the game's state also forgets the mode attempts.
    virtual void OnReplayPrepared() {}

private:
    std::shared_ptr<ILevelCompleteListener> m_levelCompleteListener;
};

}  // namespace tidora
