/*
 * Passes both registries on to Animator, which describes its own properties to them.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"

namespace tidora {

void RegisterAnimationTypes(TypeRegistry& registry, ComponentTypes& components) {
    Animator::RegisterType(registry, components);
}

}  // namespace tidora
