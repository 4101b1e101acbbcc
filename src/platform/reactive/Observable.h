#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"

namespace tidora {

// The value type of streams that carry no data.
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

// A stream of values: every `OnNext` reaches the current subscribers.
template <typename T>
class Subject {
public:
    Disposable Subscribe(std::function<void(const T&)> onNext) {
        return m_event.Subscribe(std::move(onNext));
    }
    void OnNext(const T& value) { m_event.Raise(value); }
    bool HasObservers() const { return m_event.HasListeners(); }

private:
    Event<const T&> m_event;
};

// A value that tells its subscribers when it changes. It may start without a value
// (`HasValue` false); a new subscriber is told the current value at once when there is one.
// Setting an equal value tells nobody; `SetValueAndForceNotify` always tells.
template <typename T>
class ObservableValue {
public:
    ObservableValue() = default;
    explicit ObservableValue(T value) : m_value(std::move(value)), m_hasValue(true) {}
    ObservableValue(const ObservableValue& other) : m_value(other.m_value), m_hasValue(other.m_hasValue) {}
    ObservableValue& operator=(const ObservableValue& other) {
        if (other.m_hasValue) {
            SetValue(other.m_value);
        }
        return *this;
    }

    const T& Value() const { return m_value; }
    bool HasValue() const { return m_hasValue; }
    operator const T&() const { return m_value; }

    void SetValue(const T& value) {
        if (m_hasValue && m_value == value) {
            return;
        }
        SetValueAndForceNotify(value);
    }
    void SetValueAndForceNotify(const T& value) {
        m_value = value;
        m_hasValue = true;
        m_changed.Raise(m_value);
    }
    ObservableValue& operator=(const T& value) {
        SetValue(value);
        return *this;
    }

    // Told the current value now (when there is one) and every change after.
    Disposable Subscribe(std::function<void(const T&)> onValue) {
        if (m_hasValue) {
            onValue(m_value);
        }
        return m_changed.Subscribe(std::move(onValue));
    }
    // Told only the changes after now.
    Disposable SubscribeChanges(std::function<void(const T&)> onValue) {
        return m_changed.Subscribe(std::move(onValue));
    }
    bool HasObservers() const { return m_changed.HasListeners(); }

private:
    T m_value{};
    bool m_hasValue = false;
    Event<const T&> m_changed;
};

}  // namespace tidora
