#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the coins panel, the flights and the reward catalogue known to content files.
void RegisterRewardTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
