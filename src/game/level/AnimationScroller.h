#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class Animator;
class ComponentTypes;
class TypeRegistry;

// Scrubs one animation state by hand instead of playing it: the pose at a fraction of the clip.
//
// Content fields: "m_animator", "m_animationName" (the state on layer 0) and "m_Progress" (0..1,
// the pose a content preview shows).
class AnimationScroller : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    // The pose at normalised time `t` of the state, applied now; nothing while the state machine
    // is missing or inactive.
    void SetAnimationFactor(float t);
    // Seconds of the state's clip; 0 without a state machine.
    float GetAnimationLength();

    Animator* GetAnimator() const { return m_animator.Get(); }
    void SetAnimator(Animator* animator);

    std::string m_animationName;
    float m_Progress = 0;

private:
    ObjectRef<Animator> m_animator;
};

}  // namespace tidora
