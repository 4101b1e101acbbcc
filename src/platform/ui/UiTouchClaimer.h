#pragma once

#include "platform/input/FingerInput.h"
#include "platform/reactive/Disposable.h"
#include "platform/ui/UiEventSystem.h"

namespace tidora {

// Puts the UI in front of the world on the finger input: a finger that goes down on a UI touch
// target is claimed (so world listeners see it flagged as over the UI), and its moves and release
// are passed on to the event system. Lives as long as both it connects; disconnects when destroyed.
//
// Header-only on purpose: the UI library does not link the input library, the program that
// wires the two does.
class UiTouchClaimer : public ITouchClaimer {
public:
    // Claimers with a lower order look first; the UI should come before anything in the world.
    static constexpr int CLAIM_ORDER = -1000;

    UiTouchClaimer(UiEventSystem& events, FingerInput& input) : m_events(events) {
        m_connections.Add(input.AddClaimer(*this, CLAIM_ORDER));
        m_connections.Add(input.EventFingerUpdate.Subscribe(
            [this](const Finger& finger) { m_events.PointerMove(finger.ScreenPosition(), finger.Index()); }));
        m_connections.Add(input.EventFingerUp.Subscribe(
            [this](const Finger& finger) { m_events.PointerUp(finger.ScreenPosition(), finger.Index()); }));
    }
    UiTouchClaimer(const UiTouchClaimer&) = delete;
    UiTouchClaimer& operator=(const UiTouchClaimer&) = delete;

    bool ClaimsTouch(const Finger& finger) override {
        return m_events.PointerDown(finger.ScreenPosition(), finger.Index());
    }

private:
    UiEventSystem& m_events;
    DisposableGroup m_connections;
};

}  // namespace tidora
