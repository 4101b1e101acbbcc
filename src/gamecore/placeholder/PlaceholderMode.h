#pragma once

#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"
#include "platform/scene/Component.h"

namespace tidora {

// A stand-in for a play mode until the real modes exist: once shown it completes after a set
// time, or at the first tap when taps count. Both come from content.
class PlaceholderMode : public Component {
public:
    // Starts the mode: the timer (when the time is positive) and the tap watch (when taps count).
    // A mode with neither completes at once, so that it can never hold its level.
    void ShowMode();
    // Stops the timer and the tap watch; a hidden mode completes no more.
    void HideMode();
    bool IsPlaying() const { return m_playing; }

    // Raised once per showing, with this mode.
    Event<PlaceholderMode&> EventModeCompleted;

    // Set in content.
    float m_completeAfterSeconds = 3.0f;
    bool m_completeOnTap = true;

protected:
    void OnDestroyed() override { HideMode(); }

private:
    void Complete();

    bool m_playing = false;
    DisposableGroup m_watches;
};

}  // namespace tidora
