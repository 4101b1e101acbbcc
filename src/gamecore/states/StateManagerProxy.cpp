/*
 * Tracks the current and last left states, updating both before subscribers are told, so callbacks
 * read the new values.
 */
#include "gamecore/states/StateManagerProxy.h"

namespace tidora {

void StateManagerProxy::OnStateEnter(BaseGameState& state) {
    m_currentState = &state;
    StateEnterSubscribers.Raise(state);
}

void StateManagerProxy::OnStateExit(BaseGameState& state) {
    if (m_currentState == &state) {
        m_currentState = nullptr;
    }
    m_previewState = &state;
    StateExitSubscribers.Raise(state);
}

}  // namespace tidora
