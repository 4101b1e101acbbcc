#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the render library's components (mesh renderer, light, particles) and their
// value records known to content files.
void RegisterRenderTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
