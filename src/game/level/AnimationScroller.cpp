/*
 * Holds an animator still and moves it to a chosen point of one state. Both calls set the speed to
 * 0, start the state at a given time and update the animator at once, so neither waits for its
 * regular update.
 */
#include "game/level/AnimationScroller.h"

#include "platform/animation/Animator.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void AnimationScroller::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<AnimationScroller>("Tidora.Game.AnimationScroller", "Tidora.Game")
        .Field("m_animationName", &AnimationScroller::m_animationName)
        .Field("m_Progress", &AnimationScroller::m_Progress);
    components.Add<AnimationScroller>(registry).Reference("m_animator", &AnimationScroller::m_animator);
}

void AnimationScroller::SetAnimator(Animator* animator) {
    m_animator = ObjectRef<Animator>(animator);
}

void AnimationScroller::SetAnimationFactor(float t) {
    Animator* animator = m_animator.Get();
    if (animator == nullptr || !animator->Object().IsActiveInHierarchy()) {
        return;
    }
    // With speed 0 the delta time passed to Update does not carry the pose past `t`.
    animator->SetSpeed(0);
    animator->Play(m_animationName, t, 0);
    animator->Update(GetEngine().Loop().DeltaTime());
}

float AnimationScroller::GetAnimationLength() {
    Animator* animator = m_animator.Get();
    if (animator == nullptr) {
        return 0;
    }
    // The state has to be current before its clip can be measured. As a side effect the pose goes
    // back to the start, so ask for the length before setting a factor.
    animator->SetSpeed(0);
    animator->Play(m_animationName, 0, 0);
    animator->Update(0);
    return animator->CurrentClipLength(0);
}

}  // namespace tidora
