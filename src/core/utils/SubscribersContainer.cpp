/*
 * Keeps subscriptions in key and list pairs that Find searches from the front. Subscribe appends
 * to the key's list or adds a new pair at the end, so FreeAllSubscribers goes by first use of a
 * key, then by order of subscribing. Both free methods move the lists out of the member before
 * disposing, so a nested call cannot disturb their loops.
 */
#include "core/utils/SubscribersContainer.h"

#include <algorithm>

namespace tidora {

void SubscribersContainer::Subscribe(Disposable subscription, SubscriberKey key) {
    if (auto* list = Find(key)) {
        list->push_back(std::move(subscription));
        return;
    }
    std::vector<Disposable> list;
    list.push_back(std::move(subscription));
    m_subscribeMap.emplace_back(key, std::move(list));
}

void SubscribersContainer::FreeSubscribers(SubscriberKey key) {
    auto* list = Find(key);
    if (!list) {
        return;
    }
    // Ending a subscription may run code that subscribes or frees again: take the list first.
    std::vector<Disposable> ending = std::move(*list);
    // Do not use this pointer once disposal starts: a subscription under a new key can grow
    // m_subscribeMap and move its lists.
    list->clear();
    for (auto& subscription : ending) {
        subscription.Dispose();
    }
}

void SubscribersContainer::FreeAllSubscribers() {
    // Anything subscribed while these end goes into the emptied member and is still held
    // afterwards.
    std::vector<Group> ending = std::move(m_subscribeMap);
    m_subscribeMap.clear();
    for (auto& [key, list] : ending) {
        for (auto& subscription : list) {
            subscription.Dispose();
        }
    }
}

bool SubscribersContainer::IsEmpty() const {
    return std::all_of(m_subscribeMap.begin(), m_subscribeMap.end(),
                       [](const Group& group) { return group.second.empty(); });
}

size_t SubscribersContainer::Count(SubscriberKey key) const {
    const auto* list = Find(key);
    return list ? list->size() : 0;
}

bool SubscribersContainer::HasKey(SubscriberKey key) const {
    return Find(key) != nullptr;
}

std::vector<Disposable>* SubscribersContainer::Find(SubscriberKey key) {
    for (auto& group : m_subscribeMap) {
        if (group.first == key) {
            return &group.second;
        }
    }
    return nullptr;
}

const std::vector<Disposable>* SubscribersContainer::Find(SubscriberKey key) const {
    for (const auto& group : m_subscribeMap) {
        if (group.first == key) {
            return &group.second;
        }
    }
    return nullptr;
}

}  // namespace tidora
