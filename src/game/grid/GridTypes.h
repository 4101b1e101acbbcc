#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the grid, its items, their cubes and shadows and the motion tuning known to content files.
void RegisterGridTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
