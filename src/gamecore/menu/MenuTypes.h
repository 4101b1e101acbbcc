#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the menu panels known to content files, under the class names the panel table lists.
void RegisterMenuTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
