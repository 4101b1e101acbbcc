#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the play modes and their HUD buttons known to content files.
void RegisterGameModesTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
