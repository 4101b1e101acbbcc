#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Registers the components content files of the popups and widgets name, with their fields: the
// three message popups, the transition curtain, the widgets, the screen fitting, the curve
// layout, the 3D-model slot and the pools.
void RegisterUiWidgetTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
