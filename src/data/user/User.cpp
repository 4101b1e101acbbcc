/*
 * Keeps the player's items, equipment, coins and attempt count in the current UserModel record.
 * Whenever a record is assigned, TakeRecord moves the coins subscription and the bonus timer from
 * the old record to the new one. Owned items are matched by Id or by exact class, and equipment
 * changes are announced through events. Inject supplies the clock and the frame loop, which the
 * record taken in the constructor has to do without until then.
 */
#include "data/user/User.h"

#include <algorithm>
#include <limits>

#include "data/items/CoinsCurrency.h"
#include "platform/container/DependencyContainer.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/UtcClock.h"

namespace tidora {

namespace {

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

}  // namespace

User::User() {
    // A model whose first load fails keeps this record, so it gets its coins like a loaded one.
    TakeRecord();
}

User::~User() {
    // The subscription writes to a member of this object, and the record may be held elsewhere and
    // outlive it, so both ties are cut here.
    m_coinsSubscriber.Dispose();
    Data()->DetachTime();
}

void User::Inject(DependencyContainer& container) {
    DataModel::Inject(container);
    m_clock = container.TryResolve<IUtcClock>();
    if (!m_clock) {
        m_clock = std::make_shared<SystemUtcClock>();
    }
    m_loop = container.TryResolve<FrameLoop>();
    // Repeats the last steps of TakeRecord, because the constructor ran them while the clock and
    // the loop were still null.
    Data()->AttachTime(m_clock, m_loop);
    Data()->AfterLoad();
}

void User::OnDataAssigned() {
    TakeRecord();
}

void User::TakeRecord() {
    // Ends the old subscription first, so coins of a replaced record can no longer change the
    // displayed count.
    m_coinsSubscriber.Dispose();
    // The replaced record may still be held elsewhere; its bonus timer stops with the replacement.
    if (std::shared_ptr<UserModel> previous = m_takenRecord.lock(); previous && previous != Data()) {
        previous->DetachTime();
    }
    // A weak reference, so remembering the record does not keep it alive after its replacement.
    m_takenRecord = Data();

    std::shared_ptr<CoinsCurrency> coins = GetOrCreateItem<CoinsCurrency>();
    m_coinsSubscriber = coins->ReactiveValue().Subscribe(
        [this](const double& value) { m_coinsCountReactive.SetValue(value); });

    Data()->AttachTime(m_clock, m_loop);
    Data()->AfterLoad();
}

double User::CoinsCount() const {
    const std::shared_ptr<CoinsCurrency> coins = GetItem<CoinsCurrency>();
    return coins ? coins->Value() : 0.0;
}

void User::SetCoinsCount(double value) {
    GetOrCreateItem<CoinsCurrency>()->SetValue(value);
}

bool User::IsOfClass(const ItemPtr& item, const std::type_info& type) {
    if (!item) {
        return false;
    }
    // Through a reference to a polymorphic object, typeid gives the dynamic class. The exact match
    // is what makes the static casts in GetItem<T> and GetItems<T> valid.
    const IItem& object = *item;
    return typeid(object) == type;
}

User::ItemPtr User::FindOwnedOfClass(const std::type_info& type) const {
    for (const ItemPtr& item : Data()->Items) {
        if (IsOfClass(item, type)) {
            return item;
        }
    }
    return nullptr;
}

User::ItemPtr User::GetItem(std::string_view itemId) const {
    for (const ItemPtr& item : Data()->Items) {
        if (item && item->Id() == itemId) {
            return item;
        }
    }
    return nullptr;
}

void User::AddItem(const ItemPtr& addItem, bool autoEquip, bool autoUnequip) {
    if (!addItem) {
        return;
    }
    ItemPtr owned = GetItem(addItem->Id());
    if (owned) {
        // Owning 50 and adding 20 leaves the owned object at 70. That object, not the added one,
        // is what may be equipped below.
        owned->SetValue(owned->Value() + addItem->Value());
    } else {
        owned = addItem;
        Data()->Items.push_back(owned);
    }
    // Applies to merged items too: with autoUnequip the earlier entry is taken off first, without
    // it an equipped item gets a second entry.
    if (autoEquip && owned->IsEquipable()) {
        EquipItem(owned, autoUnequip);
    }
}

void User::DecreaseOwned(const std::type_info& type, const std::string& itemId, double value) {
    // Changes the first match only; when nothing matches, the call does nothing.
    for (const ItemPtr& item : Data()->Items) {
        if (IsOfClass(item, type) && item->Id() == itemId) {
            item->SetValue(item->Value() - value);
            return;
        }
    }
}

bool User::IsEquippedItem(const IItem& item) const {
    const auto& equipped = Data()->EquippedItems;
    return std::any_of(equipped.begin(), equipped.end(),
                       [&](const ItemPtr& each) { return each && each->Id() == item.Id(); });
}

User::ItemPtr User::GetEquippedItem(const std::type_info& type) const {
    for (const ItemPtr& item : Data()->EquippedItems) {
        if (IsOfClass(item, type)) {
            return item;
        }
    }
    return nullptr;
}

void User::EquipItem(std::string_view itemId, bool unequipSameType) {
    if (IsBlank(itemId)) {
        return;
    }
    // An id that is not owned gives null here, which the other overload ignores.
    EquipItem(GetItem(itemId), unequipSameType);
}

void User::EquipItem(const ItemPtr& item, bool unequipSameType) {
    if (!item) {
        return;
    }
    ItemPtr removed;
    if (unequipSameType) {
        const IItem& object = *item;
        // Holding the pointer keeps the item alive after it leaves the equipped list, so the
        // change event can still pass it on.
        removed = GetEquippedItem(typeid(object));
        if (removed) {
            UnequipItem(removed->Id());
        }
    }
    Data()->EquippedItems.push_back(item);
    // Listeners hear of the removal first, then of the new item, then of the exchange. Equipping
    // an item again passes it as both sides of the exchange.
    EventItemEquiped.Raise(item);
    if (removed) {
        EventEquipedItemChanged.Raise(removed, item);
    }
}

void User::UnequipItem(const ItemPtr& item) {
    if (item) {
        UnequipItem(item->Id());
    }
}

void User::UnequipItem(std::string_view itemId) {
    // The id may be one of the items about to be dropped.
    const std::string id(itemId);
    std::erase_if(Data()->EquippedItems, [&](const ItemPtr& each) { return each && each->Id() == id; });
    // Raised even when nothing was taken off. The argument is looked up among the owned items, so
    // it is null for an id that is not owned.
    if (EventItemUnequiped.HasListeners()) {
        EventItemUnequiped.Raise(GetItem(id));
    }
}

void User::IncAttemptsCount() {
    UserModel& data = *Data();
    const int levelIndex = data.CurrentLevelIndex.Value();
    // Only one level is remembered: a count of 2 at index 4 becomes 3 on another start there, but
    // going to index 5 and back starts again at 1.
    if (data.AttemptsLevel == levelIndex) {
        // A stored count may be anything; at the top it stays there rather than wrap.
        if (data.AttemptsCount < std::numeric_limits<int>::max()) {
            ++data.AttemptsCount;
        }
    } else {
        data.AttemptsLevel = levelIndex;
        data.AttemptsCount = 1;
    }
    Save();
}

}  // namespace tidora
