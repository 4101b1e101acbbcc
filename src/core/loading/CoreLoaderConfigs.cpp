#include "core/loading/CoreLoaderConfigs.h"

#include "platform/content/BuiltInResources.h"

namespace tidora {

std::shared_ptr<CoreLoaderConfigs> CoreLoaderConfigs::Load() {
    return BuiltInResources::Load<CoreLoaderConfigs>(RESOURCE_NAME);
}

void CoreLoaderConfigs::InstallBindings(DependencyContainer& container) {
    container.Bind<CoreLoaderConfigs>().FromInstance(shared_from_this());
}

}  // namespace tidora
