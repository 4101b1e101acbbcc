#include "game/ribbon/RibbonTypes.h"

#include "game/ribbon/RibbonItems.h"
#include "game/ribbon/SwipeCatcher.h"

namespace tidora {

void RegisterRibbonTypes(TypeRegistry& registry, ComponentTypes& components) {
    RibbonItems::RegisterType(registry, components);
    SwipeCatcher::RegisterType(registry, components);
}

}  // namespace tidora
