#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/utils/SubscriptionStage.h"
#include "platform/reactive/Disposable.h"

namespace tidora {

// What a group of subscriptions is kept under: nothing (the container itself), a lifecycle stage,
// or an object named by its address. A null object pointer is the same key as nothing.
class SubscriberKey {
public:
    constexpr SubscriberKey() = default;
    constexpr SubscriberKey(std::nullptr_t) {}        // NOLINT: implicit
    constexpr SubscriberKey(SubscriptionStage stage)  // NOLINT: implicit
        : m_kind(Kind::Stage), m_value(static_cast<uintptr_t>(stage)) {}
    SubscriberKey(const void* object)  // NOLINT: implicit
        : m_kind(object ? Kind::Object : Kind::Null), m_value(reinterpret_cast<uintptr_t>(object)) {}
    // A text would be keyed by the address of its characters, which is never what is meant.
    SubscriberKey(const char*) = delete;

    bool IsNull() const { return m_kind == Kind::Null; }
    bool operator==(const SubscriberKey&) const = default;

private:
    enum class Kind : uint8_t { Null, Stage, Object };
    Kind m_kind = Kind::Null;
    uintptr_t m_value = 0;
};

// Anything with `Subscribe(callback)` returning a `Disposable`: `Event`, `Subject`, `ObservableValue`.
template <typename Observable, typename Callback>
concept SubscribableWith = requires(Observable& observable, Callback callback) {
    { observable.Subscribe(std::move(callback)) } -> std::same_as<Disposable>;
};

// Subscriptions grouped under keys, so that an owner can end one group (the subscriptions of its
// `Show` stage, say) in one call. A key's list stays once created, even when it is emptied.
// Destroying the container ends everything it still holds.
class SubscribersContainer {
public:
    SubscribersContainer() = default;
    ~SubscribersContainer() { FreeAllSubscribers(); }
    SubscribersContainer(const SubscribersContainer&) = delete;
    SubscribersContainer& operator=(const SubscribersContainer&) = delete;

    // Keeps a subscription made elsewhere (`value.SubscribeChanges(...)`, a timer) under `key`.
    void Subscribe(Disposable subscription, SubscriberKey key = {});

    // Subscribes `callback` to `observable` and keeps the subscription under `key`. An
    // `ObservableValue` calls back with its current value at once, as its own `Subscribe` does.
    template <typename Observable, typename Callback>
    requires SubscribableWith<Observable, Callback>
    void Subscribe(Observable& observable, Callback callback, SubscriberKey key = {}) {
        Subscribe(observable.Subscribe(std::move(callback)), key);
    }

    // Ends the subscriptions of `key` in the order they were made and empties its list. A key
    // never used does nothing.
    void FreeSubscribers(SubscriberKey key = {});
    // Ends every subscription of every key and forgets the keys.
    void FreeAllSubscribers();

    // True when there is no key or every key's list is empty.
    bool IsEmpty() const;
    // Subscriptions kept under `key` (0 for a key never used).
    size_t Count(SubscriberKey key) const;
    bool HasKey(SubscriberKey key) const;

private:
    using Group = std::pair<SubscriberKey, std::vector<Disposable>>;

    std::vector<Disposable>* Find(SubscriberKey key);
    const std::vector<Disposable>* Find(SubscriberKey key) const;

    // Few keys per owner: a list in first-use order keeps the ending order predictable.
    std::vector<Group> m_subscribeMap;
};

}  // namespace tidora
