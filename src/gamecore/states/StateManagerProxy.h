#pragma once

#include "gamecore/states/BaseGameStateEvent.h"
#include "gamecore/states/GameStateInterfaces.h"
#include "platform/container/InterfaceList.h"
#include "platform/reactive/Event.h"

namespace tidora {

// The one way into the state graph from outside it. The current state's handlers subscribe to
// its events; the menu, the level and the result screen raise them; others subscribe to the
// entry and exit of states by class. An event without subscribers does nothing.
class StateManagerProxy : public IGameState,
                          public ILevelExit,
                          public ILevelResult,
                          public IStateComplete,
                          public IGameStateListener {
public:
    using Interfaces =
        InterfaceList<IGameState, ILevelExit, ILevelResult, IStateComplete, IGameStateListener>;

    Event<> OnStateCompleteEvent;
    Event<> OnReturnToMenuEvent;
    Event<> OnLevelCompleteEvent;
    Event<> OnLevelRestartEvent;
    Event<> OnLevelFailEvent;

    BaseGameStateEvent StateEnterSubscribers;
    BaseGameStateEvent StateExitSubscribers;

    BaseGameState* CurrentState() const override { return m_currentState; }
    BaseGameState* PreviewState() const override { return m_previewState; }

    void OnStateComplete() override { OnStateCompleteEvent.Raise(); }
    void OnReturnToMenu() override { OnReturnToMenuEvent.Raise(); }
    void OnLevelComplete() override { OnLevelCompleteEvent.Raise(); }
    void OnLevelRestart() override { OnLevelRestartEvent.Raise(); }
    void OnLevelFail() override { OnLevelFailEvent.Raise(); }

    // The state becomes current, then the enter callbacks it reaches are called.
    void OnStateEnter(BaseGameState& state) override;
    // The state stops being current (when it is) and becomes the previous one, then the exit
    // callbacks it reaches are called.
    void OnStateExit(BaseGameState& state) override;

private:
    BaseGameState* m_currentState = nullptr;
    BaseGameState* m_previewState = nullptr;
};

}  // namespace tidora
