#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the game's result-screen parts (the reward pendulum and its tuning) known to content files.
void RegisterGameResultTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
