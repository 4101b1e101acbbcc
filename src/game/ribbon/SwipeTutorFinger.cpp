/*
 * Drives a hint hand with a routine that repeats a swipe and a tween that does the sliding. The
 * version without arguments reads the two marking nodes and calls the other one, which converts
 * the points, works out the duration from the speed and restarts the loop. The routine handle and
 * the tween are both kept so that a restart or Hide can stop the pair together. Content files give
 * the easing by name, which is translated on reading and writing.
 */
#include "game/ribbon/SwipeTutorFinger.h"

#include <optional>
#include <string>

#include "core/ui/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

std::string EaseName(const SwipeTutorFinger& finger) {
    return std::string(ToString(finger.m_moveEase));
}

// An unknown name leaves the easing as it was, so a bad content value costs a warning and not the
// hint.
void SetEaseName(SwipeTutorFinger& finger, const std::string& name) {
    if (const std::optional<Ease> ease = EaseFromName(name)) {
        finger.m_moveEase = *ease;
    } else {
        Log::WarningFormat("Unknown easing {0} for a swipe hint; {1} is kept", name, EaseName(finger));
    }
}

}  // namespace

void SwipeTutorFinger::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<SwipeTutorFinger>("Tidora.Game.SwipeTutorFinger", "Tidora.Game")
        .Base<TutorFinger>()
        .Field("m_moveDelay", &SwipeTutorFinger::m_moveDelay)
        .Field("m_moveSpeed", &SwipeTutorFinger::m_moveSpeed)
        .Property("m_moveEase", &EaseName, &SetEaseName);
    components.Add<SwipeTutorFinger>(registry)
        .Reference("m_animator", &SwipeTutorFinger::m_animator)
        .Reference("m_startTransform", &SwipeTutorFinger::m_startTransform)
        .Reference("m_endTransform", &SwipeTutorFinger::m_endTransform);
}

void SwipeTutorFinger::ShowWithScreenPositions() {
    const SceneObject* start = m_startTransform.Get();
    const SceneObject* end = m_endTransform.Get();
    if (start == nullptr || end == nullptr) {
        return;
    }
    const Vector3 from = start->GetTransform().Position();
    const Vector3 to = end->GetTransform().Position();
    ShowWithScreenPositions({from.x, from.y}, {to.x, to.y}, m_moveDelay, m_moveSpeed, m_moveEase);
}

// With no UI camera the screen point itself serves as the world point, and the hand keeps its own
// depth.
Vector3 SwipeTutorFinger::ToUiWorld(Vector2 screenPosition) const {
    const Camera* camera = m_uiManager ? m_uiManager->UiCamera() : nullptr;
    if (camera == nullptr) {
        return {screenPosition.x, screenPosition.y, GetTransform().Position().z};
    }
    Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
    world.z = camera->GetTransform().Position().z;
    return world;
}

void SwipeTutorFinger::ShowWithScreenPositions(Vector2 start, Vector2 end, float delay, float moveSpeed,
                                               Ease moveEase) {
    const Vector3 from = ToUiWorld(start);
    const Vector3 to = ToUiWorld(end);
    // A speed of zero or less would never arrive: the hand jumps instead.
    const float duration = moveSpeed > 0 ? Vector3::Distance(from, to) / moveSpeed : 0.0f;
    // The old loop and its slide have to stop first, or two loops would move one hand. On an
    // inactive component the call ends there, with no loop running.
    StopRoutine(m_showSwipeAnimationRoutine);
    m_move.Kill();
    if (IsActiveAndEnabled()) {
        m_showSwipeAnimationRoutine = StartRoutine(SwipeLoop(from, to, delay, duration, moveEase));
    }
}

// With a delay of 2 s and a path of 6 units at speed 3, one round takes 2 + 1 + 2 + 1.5 = 6.5 s.
Routine SwipeTutorFinger::SwipeLoop(Vector3 start, Vector3 end, float delay, float duration, Ease ease) {
    while (true) {
        GetTransform().SetPosition(start);
        co_await WaitSeconds{delay};
        SetTrigger(TRIGGER_SHOW);
        co_await WaitSeconds{SHOW_SECONDS};
        m_move = tweens::MoveTo(GetTransform(), end, duration).SetEase(ease).BindTo(*this);
        co_await WaitSeconds{duration};
        SetTrigger(TRIGGER_HIDE);
        co_await WaitSeconds{AFTER_HIDE_SECONDS};
    }
}

// The routine stops before the trigger is set, so it cannot show the hand again afterwards.
void SwipeTutorFinger::Hide() {
    StopRoutine(m_showSwipeAnimationRoutine);
    m_move.Kill();
    SetTrigger(TRIGGER_HIDE);
    TutorFinger::Hide();
}

}  // namespace tidora
