#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the UI toolkit's components ("Tidora.UI.*") and their value records known to content
// files (panels, popups, scenes).
void RegisterUiTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
