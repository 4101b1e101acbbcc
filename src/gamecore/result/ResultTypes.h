#pragma once

namespace tidora {

class AutoBindDataModels;
class ComponentTypes;
class TypeRegistry;

// Makes the result screen's panels and widgets known to content, and lists its data model among
// the auto-bound ones.
void RegisterResultTypes(TypeRegistry& registry, ComponentTypes& components, AutoBindDataModels& models);

}  // namespace tidora
