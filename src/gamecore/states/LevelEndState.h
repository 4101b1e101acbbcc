#pragma once

#include <memory>

#include "gamecore/states/BaseGameState.h"

namespace tidora {

class IGameCore;
class SessionArgs;
class SignalBus;

// The common part of a level's end, won or failed: the session record is marked and handed to
// the result screen's filler; the level is hidden when the state is left.
class LevelEndState : public BaseGameState {
public:
    void Inject(DependencyContainer& container) override;

protected:
    void OnExit() override;
    // From the result screen: back to the menu, or on to the next level start.
    void OnReturnToMenu() override;
    void OnStateComplete() override;

    virtual bool NeedHideLevelOnExit() const { return true; }
    // Adds what this end knows to the session record before it is handed on.
    virtual void PreConfigurateSessionData(SessionArgs& session) { (void)session; }
    // Marks the session won or failed and fires the session signal; answers the session.
    std::shared_ptr<SessionArgs> EndLevel(bool isWin);
    // An event of the level's end with the player's attempts at the level.
    void SendAttemptsEvent(const char* name);
    // Asks the game core for the result screen of the session.
    void ShowResult(const std::shared_ptr<SessionArgs>& session);

    std::shared_ptr<SignalBus> m_signalBus;
    std::shared_ptr<IGameCore> m_gameCore;
};

}  // namespace tidora
