#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the level, its modes, the game panel and the game's tuning known to content files.
void RegisterGameLevelTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
