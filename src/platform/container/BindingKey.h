#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/container/TypeKey.h"

namespace tidora {

// The key of a binding in a container: its contract type and identifier. Looked up without a
// copy of the identifier (transparent hash and equality over a view).
namespace di::detail {

struct BindingKey {
    TypeKey type;
    std::string id;
};
struct BindingKeyView {
    TypeKey type;
    std::string_view id;
};
struct BindingKeyHash {
    using is_transparent = void;
    size_t operator()(const BindingKeyView& key) const noexcept {
        const size_t h = std::hash<const void*>{}(key.type);
        return key.id.empty() ? h
                              : h ^ (std::hash<std::string_view>{}(key.id) + 0x9e3779b97f4a7c15ull +
                                     (h << 6) + (h >> 2));
    }
    size_t operator()(const BindingKey& key) const noexcept {
        return (*this)(BindingKeyView{key.type, key.id});
    }
};
struct BindingKeyEqual {
    using is_transparent = void;
    static BindingKeyView View(const BindingKey& key) { return {key.type, key.id}; }
    static BindingKeyView View(const BindingKeyView& key) { return key; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const noexcept {
        const BindingKeyView x = View(a);
        const BindingKeyView y = View(b);
        return x.type == y.type && x.id == y.id;
    }
};

}  // namespace di::detail

}  // namespace tidora
