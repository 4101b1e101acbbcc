#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Registers the placeholder level and its modes for content.
void RegisterPlaceholderTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
