#pragma once

#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

// The publisher's splash: plays the animator's "show" state once, stretched to `screenTime`
// seconds, and reports `IsShow` until the animator is back in its "default" state.
class SplashScreenController : public Component {
public:
    struct Parts {
        float screenTime = 2.5f;
        ObjectRef<Animator> animator;
    };

    void Configure(Parts parts) { m_parts = std::move(parts); }

    void Initialize();
    void DeInitialize();
    bool IsShow() const { return m_splashRoutine.IsRunning(); }

private:
    Routine Show();

    Parts m_parts;
    RoutineHandle m_splashRoutine;
};

}  // namespace tidora
