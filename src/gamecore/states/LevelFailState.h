#pragma once

#include "gamecore/states/LevelEndState.h"

namespace tidora {

// A failed sub-level (reached only through the level-fail event): the session is marked lost
// with the restarts left; a restart is used up, or, with none left, the fail is reported.
class LevelFailState : public LevelEndState {
protected:
    void OnEnter() override;
    void OnLevelRestart() override;

    void PreConfigurateSessionData(SessionArgs& session) override;
    // "game_fail_level" with the attempts, when the switch is on.
    virtual void OnTrackEvent();
};

}  // namespace tidora
