#pragma once

#include "platform/types/TypeRegistry.h"

namespace tidora {

// Registers the player's model and record; the model's full name is its storage key.
// The item classes the record holds register with RegisterItemTypes.
void RegisterUserTypes(TypeRegistry& registry);

}  // namespace tidora
