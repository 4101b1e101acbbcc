#pragma once

#include "game/level/TutorFinger.h"
#include "platform/math/Vector.h"
#include "platform/scene/ObjectRef.h"
#include "platform/time/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// A hint hand that shows a swipe from one point to another, again and again until it is hidden:
// at the start point it waits, appears, waits a second, slides to the end point, disappears and
// waits a second and a half.
//
// Content fields: "m_startTransform", "m_endTransform" (UI nodes marking the swipe, at screen
// positions), "m_moveDelay" (seconds, default 2), "m_moveSpeed" (world units per second, default
// 1) and "m_moveEase" (default linear), with the fields of TutorFinger.
class SwipeTutorFinger : public TutorFinger {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr float SHOW_SECONDS = 1.0f;
    static constexpr float AFTER_HIDE_SECONDS = 1.5f;

    // The swipe between the two marking nodes, with the content's delay, speed and easing.
    void ShowWithScreenPositions();
    // Screen points, turned into world points of the UI camera at the camera's own depth; a
    // running loop stops and the new one starts.
    void ShowWithScreenPositions(Vector2 start, Vector2 end, float delay, float moveSpeed, Ease moveEase);
    // Stops the loop and fires "hide", then hides as any hint does.
    void Hide() override;

    bool IsLooping() const { return m_showSwipeAnimationRoutine.IsRunning(); }

    ObjectRef<SceneObject> m_startTransform;
    ObjectRef<SceneObject> m_endTransform;
    float m_moveDelay = 2;
    float m_moveSpeed = 1;
    Ease m_moveEase = Ease::Linear;

private:
    Routine SwipeLoop(Vector3 start, Vector3 end, float delay, float duration, Ease ease);
    Vector3 ToUiWorld(Vector2 screenPosition) const;

    RoutineHandle m_showSwipeAnimationRoutine;
    Tween m_move;
};

}  // namespace tidora
