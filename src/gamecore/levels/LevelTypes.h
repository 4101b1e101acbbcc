#pragma once

#include "platform/types/TypeRegistry.h"

namespace tidora {

// Registers the level list, its repeat policies, the addressable level table and the reward
// multipliers, with the member names their content and remote values use.
void RegisterLevelTypes(TypeRegistry& registry);

}  // namespace tidora
