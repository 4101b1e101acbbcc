#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "data/DataModel.h"
#include "data/items/IItem.h"
#include "data/user/UserModel.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"
#include "platform/reactive/Observable.h"

namespace tidora {

class FrameLoop;
class IUtcClock;

// The player's data model. It always owns a CoinsCurrency: one is added to the default record and
// to every record a load hands it that lacks one.
//
// Nothing here saves on its own except IncAttemptsCount. The callers that change the record save
// it at once: the level-start states when they set the level parameters, the level-complete
// states on entry, a restart from a level-end state, the result screen and rewards after crediting
// coins, and the settings panel when a switch changes.
class User : public DataModelOf<UserModel> {
public:
    using ItemPtr = std::shared_ptr<IItem>;

    User();
    ~User() override;

    // Also takes the frame loop for the bonus timer and the IUtcClock (the system clock when the
    // container has none).
    void Inject(DependencyContainer& container) override;

    Event<const ItemPtr&> EventItemEquiped;
    Event<const ItemPtr&> EventItemUnequiped;
    // (the item taken off, the item put on) when equipping replaced one of the same class.
    Event<const ItemPtr&, const ItemPtr&> EventEquipedItemChanged;

    // The amount of the owned CoinsCurrency.
    double CoinsCount() const;
    void SetCoinsCount(double value);
    // Follows the coins' amount, for displays.
    const ObservableValue<double>& CoinsCountReactive() const { return m_coinsCountReactive; }
    ObservableValue<double>& CoinsCountReactive() { return m_coinsCountReactive; }

    // The first owned item whose class is exactly T (not a subclass of it), or null.
    template <typename T>
    std::shared_ptr<T> GetItem() const {
        return std::static_pointer_cast<T>(FindOwnedOfClass(typeid(T)));
    }
    // Every owned item whose class is exactly T.
    template <typename T>
    std::vector<std::shared_ptr<T>> GetItems() const {
        std::vector<std::shared_ptr<T>> found;
        for (const ItemPtr& item : Data()->Items) {
            if (IsOfClass(item, typeid(T))) {
                found.push_back(std::static_pointer_cast<T>(item));
            }
        }
        return found;
    }
    // The first owned item with that Id, or null.
    ItemPtr GetItem(std::string_view itemId) const;
    // GetItem<T>(), or a new T with Value 0 added (and equipped, when it can be) when there is none.
    template <typename T>
    std::shared_ptr<T> GetOrCreateItem() {
        if (std::shared_ptr<T> owned = GetItem<T>()) {
            return owned;
        }
        auto created = std::make_shared<T>();
        created->SetValue(0);
        AddItem(created, true, true);
        return created;
    }

    // An owned item with the same Id (of whatever class) grows by `addItem`'s value and `addItem`
    // is dropped; otherwise `addItem` itself joins the owned items. With `autoEquip` the owned item
    // is then equipped when it can be. Does not save.
    void AddItem(const ItemPtr& addItem, bool autoEquip, bool autoUnequip);
    // The owned item of exactly class T with `item`'s Id loses `item`'s value; it may go below 0.
    template <typename T>
    void DecreaseItem(const T& item) {
        DecreaseOwned(typeid(T), item.Id(), item.Value());
    }

    bool IsEquippedItem(const IItem& item) const;
    // The first equipped item whose class is exactly `type`, or null.
    ItemPtr GetEquippedItem(const std::type_info& type) const;
    // Equips the owned item with that Id; nothing for an empty or blank id.
    void EquipItem(std::string_view itemId, bool unequipSameType);
    // With `unequipSameType`, the equipped item of exactly the same class is taken off first.
    // There is no check for an item equipped twice.
    void EquipItem(const ItemPtr& item, bool unequipSameType);
    void UnequipItem(const ItemPtr& item);
    // Takes off every equipped item with that Id.
    void UnequipItem(std::string_view itemId);

    // Counts a start of the current level index (the count restarts at 1 at a new index) and saves.
    void IncAttemptsCount();

protected:
    void OnDataAssigned() override;

private:
    static bool IsOfClass(const ItemPtr& item, const std::type_info& type);
    ItemPtr FindOwnedOfClass(const std::type_info& type) const;
    void DecreaseOwned(const std::type_info& type, const std::string& itemId, double value);
    // Subscribes the coins and starts the bonus state of the current record.
    void TakeRecord();

    std::shared_ptr<const IUtcClock> m_clock;
    std::shared_ptr<FrameLoop> m_loop;
    ObservableValue<double> m_coinsCountReactive{0.0};
    Disposable m_coinsSubscriber;
    std::weak_ptr<UserModel> m_takenRecord;
};

}  // namespace tidora
