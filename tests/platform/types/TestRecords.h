/*
 * Defines record types for the serialization tests and describes them to a TypeRegistry through
 * Register, which has to run before that registry is used with them. The names given there are the
 * member names in the stored text, and their order is the order in that text. The defaults in the
 * types matter as well, since a member left out of a document keeps them.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/reactive/Observable.h"
#include "platform/types/TypeBuilder.h"

// A small family of stored records shaped like the player's: items held through their base,
// one currency among them, an observable, a read-only list and a read-only counter.
namespace tidora::test_records {

// Forms the part after the comma in a stored "$type", so changing it changes the text that the
// tests expect.
inline constexpr const char* ASSEMBLY = "Orvel.Core.Modules";

// Abstract through IsEquipable, so a document has to name a concrete type wherever there is no
// existing object to take it from.
class Item {
public:
    virtual ~Item() = default;

    const std::string& Id() const { return m_id; }
    void SetId(std::string id) { m_id = std::move(id); }
    double Value() const { return m_value; }
    // The observable follows the value, so displays bound to it see every change.
    void SetValue(double value) {
        // Stored before the observable is set, so an observer that calls Value() gets the new
        // number.
        m_value = value;
        ReactiveValue.SetValue(value);
    }
    virtual bool IsEquipable() const = 0;

    ObservableValue<double> ReactiveValue{0.0};

private:
    std::string m_id;
    double m_value = 0;
};

class AbstractCurrency : public Item {
public:
    // Answers from a plain field, so the flag can be registered as a writable member, unlike the
    // getter in Item.
    bool IsEquipable() const override { return Equipable; }
    bool Equipable = false;
};

class CoinsCurrency : public AbstractCurrency {
public:
    // New coins have their id without a document naming it; an "Id" that is read replaces it
    // through SetId.
    CoinsCurrency() { SetId("Coins"); }
};

class GemItem : public Item {
public:
    bool IsEquipable() const override { return true; }
};

// The gap at 1 makes the stored number differ from the position in the list.
enum class Rarity { Common = 0, Rare = 2 };

struct BonusTime {
    float AddPercentes = 0;
    int64_t EndTime = 0;
};

struct Profile {
    BonusTime CurrentTimeBonus;
    ObservableValue<int> CurrentLevelIndex{0};
    int CurrentLevelNumber = 1;
    // While empty, it is left out of the written text.
    std::optional<std::string> Id;
    float PlayTime = 0;
    bool SoundEnabled = true;
    Rarity Luck = Rarity::Common;
    Vector3Int Cell;
    Color Tint = Color::White();
    std::vector<std::shared_ptr<Item>> Items;
    std::shared_ptr<Item> Favourite;
    std::shared_ptr<GemItem> Gem;
    std::map<std::string, int> Counters;
    // Read-only: the list is filled in place, the counter is written and never read back.
    std::vector<std::string> Unlocked;
    int FailsCount = 0;
};

// A record that can refer to itself, to make a cycle.
struct Node {
    // An owning pointer, so a node that points to itself must be reset by hand to be freed.
    std::shared_ptr<Node> Next;
};

// Registers a type's own members only; inherited ones come in through Base, which is why
// CoinsCurrency and GemItem list none.
inline void Register(TypeRegistry& registry) {
    registry.Register<Item>("Modules.Core.Modules.Scripts.Model.Item.Item", ASSEMBLY)
        .Property("Id", &Item::Id, &Item::SetId)
        .Property("Value", &Item::Value, &Item::SetValue)
        .ReadOnlyField("ReactiveValue", &Item::ReactiveValue)
        .Property("IsEquipable", &Item::IsEquipable);
    // Registers IsEquipable again under the name used by Item. In the written coins it appears
    // once, in the place that Item gave it.
    registry
        .Register<AbstractCurrency>("Modules.Core.Modules.Scripts.Model.Item.Currency.AbstractCurrency",
                                    ASSEMBLY)
        .Base<Item>()
        .Field("IsEquipable", &AbstractCurrency::Equipable);
    registry
        .Register<CoinsCurrency>("Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency", ASSEMBLY)
        .Base<AbstractCurrency>();
    registry.Register<GemItem>("Modules.Core.Modules.Scripts.Model.Item.GemItem", ASSEMBLY).Base<Item>();
    registry.Register<BonusTime>("Modules.Core.Modules.Scripts.Model.User.BonusTime", ASSEMBLY)
        .Field("AddPercentes", &BonusTime::AddPercentes)
        .Field("EndTime", &BonusTime::EndTime);
    registry.Register<Profile>("Modules.Core.Modules.Scripts.Model.User.Profile", ASSEMBLY)
        .Field("CurrentTimeBonus", &Profile::CurrentTimeBonus)
        .Field("CurrentLevelIndex", &Profile::CurrentLevelIndex)
        .Field("CurrentLevelNumber", &Profile::CurrentLevelNumber)
        .Field("Id", &Profile::Id)
        .Field("PlayTime", &Profile::PlayTime)
        .Field("SoundEnabled", &Profile::SoundEnabled)
        .Field("Luck", &Profile::Luck)
        .Field("Cell", &Profile::Cell)
        .Field("Tint", &Profile::Tint)
        .Field("Items", &Profile::Items)
        .Field("Favourite", &Profile::Favourite)
        .Field("Gem", &Profile::Gem)
        .Field("Counters", &Profile::Counters)
        .ReadOnlyField("Unlocked", &Profile::Unlocked)
        .ReadOnlyField("FailsCount", &Profile::FailsCount);
    registry.Register<Node>("Tests.Node", "Tests").Field("Next", &Node::Next);
}

}  // namespace tidora::test_records
