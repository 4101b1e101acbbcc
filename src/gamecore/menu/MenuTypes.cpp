/*
 * Registers the menu panels, MenuPanel ahead of CustomMenuPanel, which names it as its base type.
 */
#include "gamecore/menu/MenuTypes.h"

#include "gamecore/menu/CustomMenuPanel.h"
#include "gamecore/menu/MenuPanel.h"

namespace tidora {

void RegisterMenuTypes(TypeRegistry& registry, ComponentTypes& components) {
    MenuPanel::RegisterType(registry, components);
    CustomMenuPanel::RegisterType(registry, components);
}

}  // namespace tidora
