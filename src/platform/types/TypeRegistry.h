#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/types/TypeInfo.h"

namespace tidora {

template <typename T>
class TypeBuilder;

// Every component, data asset and stored record registers its type name and fields here once;
// readers and writers of documents and content find types by full name or by C++ type.
class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Starts the registration of T (defined in TypeBuilder.h, which registration code includes).
    // A second registration of the same class or full name is logged and ignored.
    template <typename T>
    TypeBuilder<T> Register(std::string fullName, std::string assembly);

    const TypeInfo* Find(std::string_view fullName) const;
    const TypeInfo* Find(std::type_index cppType) const;
    template <typename T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    // The registered type of the object's run-time class (its static class when T has no
    // virtual functions).
    template <typename T>
    const TypeInfo* RuntimeTypeOf(const T& object) const {
        return Find(std::type_index(typeid(object)));
    }

    size_t Count() const { return m_types.size(); }

    // Takes a new type; gives back where the builder should write (a detached entry for a
    // duplicate, so that a faulty registration block still runs to its end).
    TypeInfo& Add(std::type_index cppType, std::string fullName, std::string assembly);

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::vector<std::unique_ptr<TypeInfo>> m_rejected;
    std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> m_byName;
    std::unordered_map<std::type_index, const TypeInfo*> m_byCppType;
};

// A pointer to the most derived object of a value whose static type is T.
template <typename T>
const void* MostDerivedAddress(const T& object) {
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(&object);
    } else {
        return &object;
    }
}

template <typename T>
void* MostDerivedAddress(T& object) {
    return const_cast<void*>(MostDerivedAddress(static_cast<const T&>(object)));
}

}  // namespace tidora
