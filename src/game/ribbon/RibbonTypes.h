#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the item ribbon and the swipe catcher known to content files.
void RegisterRibbonTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
