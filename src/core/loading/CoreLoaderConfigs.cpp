/*
 * Finds the loader's installer asset among the built-in resources by name and binds that same
 * object into the container.
 */
#include "core/loading/CoreLoaderConfigs.h"

#include "platform/content/BuiltInResources.h"

namespace tidora {

std::shared_ptr<CoreLoaderConfigs> CoreLoaderConfigs::Load(DependencyContainer& container) {
    const std::shared_ptr<BuiltInResources> resources = container.Resolve<BuiltInResources>();
    return resources ? resources->Load<CoreLoaderConfigs>(RESOURCE_NAME) : nullptr;
}

void CoreLoaderConfigs::InstallBindings(DependencyContainer& container) {
    // shared_from_this needs this object to be owned by a shared_ptr already.
    container.Bind<CoreLoaderConfigs>().FromInstance(shared_from_this());
}

}  // namespace tidora
