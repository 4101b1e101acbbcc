#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace tidora {

// What a routine waits for before it goes on. Every wait but `WaitEndOfFrame` lasts at least
// until the next frame.
struct WaitFrame {};
struct WaitEndOfFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// A resumable routine run by the frame loop, written as a coroutine:
//
//     Routine Blink(Image& image) {
//         while (true) { image.Toggle(); co_await WaitSeconds{0.5f}; }
//     }
//
// `co_await` another routine to run it to its end before going on. A routine runs synchronously
// from its start until its first wait. Capture state by value or make sure it outlives the
// routine: a lambda coroutine keeps no copy of its captures.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;
    using Wait = std::variant<std::monostate, WaitFrame, WaitEndOfFrame, WaitSeconds, WaitUntil, WaitWhile>;

    struct promise_type {
        Wait wait;
        Handle child;  // a nested routine this one waits on, owned here until it ends
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        template <typename W>
        std::suspend_always await_transform(W instruction) {
            wait = std::move(instruction);
            return {};
        }
        std::suspend_always await_transform(Routine routine) {
            child = std::exchange(routine.m_handle, nullptr);
            return {};
        }
    };

    Routine() = default;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    Handle Release() { return std::exchange(m_handle, nullptr); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    void Reset() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = nullptr;
        }
    }
    Handle m_handle;
};

}  // namespace tidora
