#pragma once

#include <algorithm>
#include <vector>

namespace tidora {

// The components of one kind that are enabled right now, in the order they were enabled. A
// component adds itself in OnEnable and leaves in OnDisable, so the list never holds one that is
// gone. The engine keeps one list per kind it draws or casts against.
template <typename T>
class EnabledComponents {
public:
    void Add(T& component) { m_items.push_back(&component); }
    void Remove(T& component) { std::erase(m_items, &component); }

    const std::vector<T*>& Items() const { return m_items; }
    bool Empty() const { return m_items.empty(); }
    T* First() const { return m_items.empty() ? nullptr : m_items.front(); }

private:
    std::vector<T*> m_items;
};

}  // namespace tidora
