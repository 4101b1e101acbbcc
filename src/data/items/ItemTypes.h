#pragma once

#include "platform/types/TypeRegistry.h"

namespace tidora {

// Registers the item classes under the names their "$type" members carry, e.g.
// "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Orvel.Core.Modules".
void RegisterItemTypes(TypeRegistry& registry);

}  // namespace tidora
