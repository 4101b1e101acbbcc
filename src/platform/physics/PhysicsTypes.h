#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the box collider known to content files.
void RegisterPhysicsTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
