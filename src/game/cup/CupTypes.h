#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the cup controller, the lattice aids and the shine sweep known to content files.
void RegisterCupTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
