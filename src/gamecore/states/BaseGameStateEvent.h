#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace tidora {

class BaseGameState;

// Callbacks by state class. A state reaches the callbacks subscribed for its own class and for
// each of its base classes, class by class in the order the classes were first subscribed, each
// list in subscription order.
class BaseGameStateEvent {
public:
    using Callback = std::function<void(BaseGameState&)>;
    // Answers who unsubscribes a callback: the handle returned by Subscribe.
    using Handle = uint64_t;

    template <typename T>
    Handle Subscribe(Callback callback) {
        return Add(
            std::type_index(typeid(T)),
            [](BaseGameState& state) {
                if constexpr (std::is_same_v<T, BaseGameState>) {
                    return true;  // every state is one
                } else {
                    return dynamic_cast<T*>(&state) != nullptr;
                }
            },
            std::move(callback));
    }
    template <typename T>
    bool Unsubscribe(Handle handle) {
        return Remove(std::type_index(typeid(T)), handle);
    }
    // Calls the callbacks that `state` reaches. Each list is copied before it is called, so a
    // callback may unsubscribe itself; one subscribed meanwhile is first called by the next raise.
    void Raise(BaseGameState& state) const;
    size_t Count() const;

private:
    using Matches = bool (*)(BaseGameState&);
    struct Entry {
        Handle handle;
        std::shared_ptr<Callback> callback;
    };
    struct ClassList {
        std::type_index type;
        Matches matches;
        std::vector<Entry> entries;
    };

    Handle Add(std::type_index type, Matches matches, Callback callback);
    bool Remove(std::type_index type, Handle handle);

    std::vector<ClassList> m_classes;
    Handle m_nextHandle = 1;
};

}  // namespace tidora
