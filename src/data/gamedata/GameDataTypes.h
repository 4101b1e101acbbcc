#pragma once

#include "data/IAutoBindDataModel.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// Registers the game's progress model and its record, and lists the model among the auto-bound
// ones; the model's full name is its storage key.
void RegisterGameDataTypes(TypeRegistry& registry, AutoBindDataModels& models);

}  // namespace tidora
