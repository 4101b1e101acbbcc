#pragma once

#include <memory>
#include <type_traits>

namespace tidora {

class DependencyContainer;

// What the container can do with a type: create it, inject it, find its declared interfaces.
namespace di::detail {

template <class T, class... Args>
concept ContainerConstructible = std::is_constructible_v<T, DependencyContainer&, Args...>;
template <class T, class... Args>
concept Creatable =
    !std::is_abstract_v<T> && (ContainerConstructible<T, Args...> || std::is_constructible_v<T, Args...>);
template <class T>
concept HasInjectMethod = requires(T& object, DependencyContainer& container) {
    object.Inject(container);
};
template <class T>
concept HasInterfaceList = requires {
    typename T::Interfaces;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

}  // namespace di::detail

}  // namespace tidora
