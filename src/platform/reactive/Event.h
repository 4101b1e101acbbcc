#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/reactive/Disposable.h"

namespace tidora {

// A multicast callback. Raising it with no listener is fine. Listeners may subscribe or
// unsubscribe (themselves or others) while it is being raised: a listener removed during a raise
// is not called afterwards, one added during a raise is first called by the next raise.
// The handle returned by `Subscribe` ends the subscription; it stays safe after the event is gone.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Disposable Subscribe(Listener listener) {
        const uint64_t id = m_core->nextId++;
        m_core->slots.push_back(Slot{id, std::move(listener), true});
        std::weak_ptr<Core> weak = m_core;
        return Disposable([weak, id] {
            if (auto core = weak.lock()) {
                core->Remove(id);
            }
        });
    }

    void Raise(Args... args) const {
        std::shared_ptr<Core> core = m_core;  // a listener may destroy the owner of this event
        const size_t count = core->slots.size();
        ++core->raising;
        for (size_t i = 0; i < count; ++i) {
            if (core->slots[i].alive) {
                Listener listener = core->slots[i].listener;  // the slot may move while it runs
                listener(args...);
            }
        }
        if (--core->raising == 0) {
            core->Compact();
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasListeners() const { return ListenerCount() > 0; }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& slot : m_core->slots) {
            n += slot.alive ? 1 : 0;
        }
        return n;
    }
    void Clear() {
        // A dropped listener may own this event's owner: keep the list alive until it is done.
        std::shared_ptr<Core> core = m_core;
        for (auto& slot : core->slots) {
            slot.alive = false;
        }
        core->Compact();
    }

private:
    struct Slot {
        uint64_t id;
        Listener listener;
        bool alive;
    };
    struct Core {
        std::vector<Slot> slots;
        uint64_t nextId = 1;
        int raising = 0;

        void Remove(uint64_t id) {
            for (auto& slot : slots) {
                if (slot.id == id) {
                    slot.alive = false;
                }
            }
            Compact();
        }
        void Compact() {
            if (raising > 0) {
                return;
            }
            // Dead listeners are destroyed only once the list is whole again: their destructors
            // may end other subscriptions of this very event.
            std::vector<Slot> dropped;
            std::vector<Slot> kept;
            kept.reserve(slots.size());
            for (Slot& slot : slots) {
                (slot.alive ? kept : dropped).push_back(std::move(slot));
            }
            slots = std::move(kept);
        }
    };
    std::shared_ptr<Core> m_core = std::make_shared<Core>();
};

}  // namespace tidora
