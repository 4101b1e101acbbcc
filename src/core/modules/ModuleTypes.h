#pragma once

#include <string>

#include "core/modules/Module.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// Registers what content files of the module system name: the loader and module configurations,
// the configuration assets and show validators they hold, the scene settings and the template
// installer component.
void RegisterModuleTypes(TypeRegistry& registry, ComponentTypes& components);

// Registers a concrete module component T under `fullName`, with the module's camera and
// environment references ("_camera", "_environment").
template <typename T>
TypeBuilder<T> RegisterModuleComponent(TypeRegistry& registry, ComponentTypes& components,
                                       std::string fullName, std::string assembly) {
    static_assert(std::is_base_of_v<Module, T>, "only modules are registered here");
    TypeBuilder<T> builder = registry.Register<T>(std::move(fullName), std::move(assembly));
    components.Add<T>(registry)
        .Reference("_camera", &Module::m_camera)
        .Reference("_environment", &Module::m_environment);
    return builder;
}

}  // namespace tidora
