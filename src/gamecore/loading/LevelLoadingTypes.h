#pragma once

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

class DependencyContainer;

// Registers what content names of level loading: the level loader, the level object base and the
// level configuration base.
void RegisterLevelLoadingTypes(TypeRegistry& registry, ComponentTypes& components);

// Binds the factory of level resource loaders (by level id). The loaders take the AssetSystem,
// the FrameLoop and the ILevelAssetTable bound in the same container or its parents.
void InstallLevelLoading(DependencyContainer& container);

}  // namespace tidora
