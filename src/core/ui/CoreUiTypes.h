#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the UI framework's types known to content files: the UI manager and its layers, the
// panels, popups and widgets, their animators, and the UI tuning asset.
void RegisterCoreUiTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
