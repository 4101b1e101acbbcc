/*
 * Registers the cup's component types in one call, passing the same two registries to each; a
 * further cup component needs its own line here for content files to know it.
 */
#include "game/cup/CupTypes.h"

#include "game/cup/BlickAnimation.h"
#include "game/cup/CupController.h"
#include "game/cup/CupSounds.h"
#include "game/cup/StepPositionPadding.h"
#include "game/cup/StepPositionTransform.h"

namespace tidora {

void RegisterCupTypes(TypeRegistry& registry, ComponentTypes& components) {
    StepPositionTransform::RegisterType(registry, components);
    StepPositionPadding::RegisterType(registry, components);
    BlickAnimation::RegisterType(registry, components);
    CupController::RegisterType(registry, components);
    CupSounds::RegisterType(registry, components);
}

}  // namespace tidora
