#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the cameras, virtual cameras, camera brain and target group known to content files.
void RegisterCameraTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
