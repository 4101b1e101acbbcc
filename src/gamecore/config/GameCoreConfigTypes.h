#pragma once

#include "platform/types/TypeRegistry.h"

namespace tidora {

// Registers the game-core configuration, its result-screen items and the analytics switches.
void RegisterGameCoreConfigTypes(TypeRegistry& registry);

}  // namespace tidora
