#pragma once

#include "gamecore/states/BaseGameState.h"
#include "platform/reactive/Disposable.h"

namespace tidora {

class LevelInfo;

// Plays one sub-level: shows it through the level loader; the level starts its play when it sees
// this state entered. A completed sub-level moves the player's sub-level on and counts
// "sublevels" down; a failed one goes to the fail state.
class SubLevelStartState : public BaseGameState {
protected:
    void OnEnter() override;
    void OnExit() override;
    void OnLevelComplete() override;

    virtual void LoadLevel();
    virtual void OnLevelShowed(LevelInfo* level) { (void)level; }
    virtual void OnLevelFail();

private:
    Disposable m_levelFail;
};

}  // namespace tidora
