#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the animator ("Tidora.Animation.Animator") known to content files.
void RegisterAnimationTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
