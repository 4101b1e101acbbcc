/*
 * Hands the same type registry and component table to the three ribbon components in turn, so that
 * one call registers them all.
 */
#include "game/ribbon/RibbonTypes.h"

#include "game/ribbon/RibbonItems.h"
#include "game/ribbon/SwipeCatcher.h"
#include "game/ribbon/SwipeTutorFinger.h"

namespace tidora {

void RegisterRibbonTypes(TypeRegistry& registry, ComponentTypes& components) {
    RibbonItems::RegisterType(registry, components);
    SwipeCatcher::RegisterType(registry, components);
    SwipeTutorFinger::RegisterType(registry, components);
}

}  // namespace tidora
