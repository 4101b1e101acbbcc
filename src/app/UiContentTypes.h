#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the UI toolkit's components available to content files (panels, popups, scenes) under
// their "Tidora.UI.*" names, with the fields templates set.
void RegisterUiContentTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
