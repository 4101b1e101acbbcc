/*
 * Initialize starts the Show routine, and the splash counts as shown while that routine runs. Show
 * ends early when the animator is missing or the time is unusable, which releases a caller waiting
 * on IsShow. DeInitialize stops the routine and hides the object.
 */
#include "core/loading/SplashScreenController.h"

#include "platform/log/Log.h"

namespace tidora {

void SplashScreenController::Initialize() {
    Object().SetActive(true);
    StopRoutine(m_splashRoutine);
    m_splashRoutine = StartRoutine(Show());
}

void SplashScreenController::DeInitialize() {
    StopRoutine(m_splashRoutine);
    Object().SetActive(false);
}

Routine SplashScreenController::Show() {
    Animator* animator = m_parts.animator.Get();
    if (!animator) {
        Log::Error("The splash has no animator; it is skipped");
        co_return;
    }
    // The negated test also rejects NaN; a time of 2.5 seconds gives a speed of 0.4.
    if (!(m_parts.screenTime > 0)) {
        Log::WarningFormat("Splash screen time {0} is not positive; the splash is skipped",
                           m_parts.screenTime);
        co_return;
    }
    // One unit of animation time lasts the whole screen time.
    animator->SetSpeed(1.0f / m_parts.screenTime);
    animator->SetTrigger("show");
    // Gives the trigger a frame to take effect; checked at once, the state could still be
    // "default" and end the splash.
    co_await WaitFrame{};
    while ((animator = m_parts.animator.Get()) && animator->CurrentStateName(0) != "default") {
        co_await WaitFrame{};
    }
}

}  // namespace tidora
