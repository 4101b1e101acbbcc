/*
 * Registers the item hierarchy from the interface down to the two currencies, each class naming
 * its direct base. Id and amount are described once, on Item, and the equip flag once, on
 * AbstractCurrency. Writable values go through setters, so that a new amount also reaches the
 * observable.
 */
#include "data/items/ItemTypes.h"

#include "data/items/AbstractCurrency.h"
#include "data/items/CoinsCurrency.h"
#include "data/items/CrystalsCurrency.h"
#include "data/items/IItem.h"
#include "data/items/Item.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void RegisterItemTypes(TypeRegistry& registry) {
    constexpr const char* ASSEMBLY = "Orvel.Core.Modules";
    registry.Register<IItem>("Modules.Core.Modules.Scripts.Model.Item.IItem", ASSEMBLY);
    // The observable amount is written for other readers but never read back: it always follows
    // "Value", so a document cannot make the two disagree.
    registry.Register<Item>("Modules.Core.Modules.Scripts.Model.Item.Item", ASSEMBLY)
        .Base<IItem>()
        .Property("Id", &Item::Id, &Item::SetId)
        .Property("Value", &Item::Value, &Item::SetValue)
        .Property("ReactiveValue", [](const Item& item) { return item.ReactiveValue(); });
    // The equip flag first gets a setter at this level; Item leaves IsEquipable unimplemented.
    registry
        .Register<AbstractCurrency>("Modules.Core.Modules.Scripts.Model.Item.Currency.AbstractCurrency",
                                    ASSEMBLY)
        .Base<Item>()
        .Property("IsEquipable", &AbstractCurrency::IsEquipable, &AbstractCurrency::SetIsEquipable);
    // The constructor sets the id to "Coins", but Id stays writable, so a value set later replaces
    // it.
    registry
        .Register<CoinsCurrency>("Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency", ASSEMBLY)
        .Base<AbstractCurrency>();
    registry
        .Register<CrystalsCurrency>("Modules.Core.Modules.Scripts.Model.Item.Currency.CrystalsCurrency",
                                    ASSEMBLY)
        .Base<AbstractCurrency>();
}

}  // namespace tidora
