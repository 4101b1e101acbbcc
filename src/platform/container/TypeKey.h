#pragma once

#include <cstddef>
#include <string>
#include <typeinfo>

namespace tidora::di {

// A cheap, process-unique identity of a C++ type: the address of a per-type tag. Hashing and
// comparing it is a pointer operation (no type-name string work on the hot path).
using TypeKey = const void*;

namespace detail {
template <class T>
struct TypeTag {
    static constexpr char tag = 0;
};
std::string Demangle(const char* mangled);
}  // namespace detail

template <class T>
constexpr TypeKey TypeKeyOf() {
    return &detail::TypeTag<T>::tag;
}

// Readable name of a type for log lines ("tidora::SignalBus"). Not for the hot path.
template <class T>
std::string TypeName() {
    return detail::Demangle(typeid(T).name());
}

using TypeNameFn = std::string (*)();

}  // namespace tidora::di
