#pragma once

#include <memory>
#include <type_traits>

namespace tidora {

// A weak reference to a scene object or a component. It reads empty as soon as the thing it
// names has been destroyed (at the end of the frame for a deferred destruction, at once for an
// immediate one), so a late callback can test it and never touches freed memory.
//
//     ObjectRef<Panel> panel(*this);
//     loop.After(1.0f, [panel] { if (panel) panel->Close(); });
//
// `T` is `SceneObject`, `Component` or any component class; anything with a `LifetimeToken()`.
template <typename T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T& target) : m_token(target.LifetimeToken()), m_target(&target) {}  // NOLINT: implicit
    ObjectRef(T* target) {                                                        // NOLINT: implicit
        if (target) {
            m_token = target->LifetimeToken();
            m_target = target;
        }
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> ObjectRef(const ObjectRef<U>& other)  // NOLINT: implicit upcast
        : m_token(other.m_token), m_target(other.Get()) {}

    // The target, or null once it is destroyed.
    T* Get() const { return m_token.expired() ? nullptr : m_target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() {
        m_token.reset();
        m_target = nullptr;
    }

    // Two references are equal when they name the same target (two empty references are equal).
    template <typename U>
    bool operator==(const ObjectRef<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <typename U>
    friend class ObjectRef;

    std::weak_ptr<const void> m_token;
    T* m_target = nullptr;
};

}  // namespace tidora
