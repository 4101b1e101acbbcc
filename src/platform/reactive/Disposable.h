#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace tidora {

// A handle that ends something (a subscription, a timer, a callback) when disposed or destroyed.
// Move-only; disposing twice does nothing. `Release()` lets the thing run on forever.
class [[nodiscard]] Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> onDispose) : m_onDispose(std::move(onDispose)) {}
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    Disposable(Disposable&& other) noexcept : m_onDispose(std::exchange(other.m_onDispose, nullptr)) {}
    Disposable& operator=(Disposable&& other) noexcept {
        if (this != &other) {
            Dispose();
            m_onDispose = std::exchange(other.m_onDispose, nullptr);
        }
        return *this;
    }
    ~Disposable() { Dispose(); }

    void Dispose() {
        if (auto onDispose = std::exchange(m_onDispose, nullptr)) {
            onDispose();
        }
    }
    void Release() { m_onDispose = nullptr; }
    bool IsActive() const { return m_onDispose != nullptr; }

private:
    std::function<void()> m_onDispose;
};

// Ends all its members together, in the order they were added.
class DisposableGroup {
public:
    DisposableGroup() = default;
    DisposableGroup(const DisposableGroup&) = delete;
    DisposableGroup& operator=(const DisposableGroup&) = delete;
    DisposableGroup(DisposableGroup&&) = default;
    DisposableGroup& operator=(DisposableGroup&&) = default;
    ~DisposableGroup() { Dispose(); }

    void Add(Disposable disposable) { m_items.push_back(std::move(disposable)); }
    DisposableGroup& operator+=(Disposable disposable) {
        Add(std::move(disposable));
        return *this;
    }
    void Dispose() {
        // Disposing may add to the group (a callback subscribing again); take the list first.
        std::vector<Disposable> items = std::move(m_items);
        m_items.clear();
        for (auto& item : items) {
            item.Dispose();
        }
    }
    size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }

private:
    std::vector<Disposable> m_items;
};

}  // namespace tidora
