#pragma once

// The fluent binding statement of the dependency container (see DependencyContainer.h for how
// bindings and their scopes work). The members that reach into the container (creating, resolving,
// registering the statement) are defined with the container's templates, so include
// DependencyContainer.h to bind.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/container/Binding.h"
#include "platform/container/CreationTraits.h"
#include "platform/container/TypeKey.h"

namespace tidora {

class DependencyContainer;

// Fluent description of one binding statement; registers it when destroyed (end of statement).
template <class T>
class BindingBuilder {
public:
    BindingBuilder(DependencyContainer& container, std::vector<di::detail::ContractSpec> contracts);
    ~BindingBuilder();
    BindingBuilder(BindingBuilder&& other) noexcept
        : m_container(std::exchange(other.m_container, nullptr)), m_spec(std::move(other.m_spec)) {}
    BindingBuilder(const BindingBuilder&) = delete;
    BindingBuilder& operator=(const BindingBuilder&) = delete;
    BindingBuilder& operator=(BindingBuilder&&) = delete;

    // Construct Impl (a T or a subclass of T) when an object is needed.
    template <class Impl>
    BindingBuilder& To();
    // Always this object. A null pointer binds "nothing" (resolves to nullptr) and logs a warning.
    BindingBuilder& FromInstance(std::shared_ptr<T> instance);
    // Plain values: `Bind<bool>().WithId("AutoStartWaiters").FromInstance(false)`.
    template <class U>
    requires(!di::detail::IsSharedPtr<std::remove_cvref_t<U>>::value && !std::is_abstract_v<T> &&
             std::is_constructible_v<T, U&&>) BindingBuilder& FromInstance(U&& value);
    // Call `method` on the binding's container whenever an object is needed (once with AsCached /
    // AsSingle). Its result is used as it is (not injected).
    BindingBuilder& FromMethod(std::function<std::shared_ptr<T>(DependencyContainer&)> method);
    // Alias: resolve U (with `id`) from the binding's container. U must be a T.
    template <class U>
    BindingBuilder& FromResolve(std::string id = {});
    BindingBuilder& WithId(std::string id);
    BindingBuilder& AsSingle();
    BindingBuilder& AsCached();
    BindingBuilder& AsTransient();
    BindingBuilder& NonLazy();

private:
    DependencyContainer* m_container;
    di::detail::BindingDraft m_spec;
};

template <class T>
BindingBuilder<T>& BindingBuilder<T>::FromInstance(std::shared_ptr<T> instance) {
    m_spec.source = di::detail::Source::Instance;
    m_spec.instance = std::move(instance);
    m_spec.construct = nullptr;
    m_spec.inject = nullptr;
    m_spec.toBound = &di::detail::Identity;
    m_spec.concrete = nullptr;
    m_spec.concreteName = &di::TypeName<T>;
    return *this;
}

template <class T>
template <class U>
requires(!di::detail::IsSharedPtr<std::remove_cvref_t<U>>::value && !std::is_abstract_v<T> &&
         std::is_constructible_v<T, U&&>) BindingBuilder<T>
&BindingBuilder<T>::FromInstance(U&& value) {
    return FromInstance(std::make_shared<T>(std::forward<U>(value)));
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::FromMethod(
    std::function<std::shared_ptr<T>(DependencyContainer&)> method) {
    m_spec.source = di::detail::Source::Method;
    m_spec.construct = [method = std::move(method)](DependencyContainer& container) -> std::shared_ptr<void> {
        return method ? std::shared_ptr<void>(method(container)) : nullptr;
    };
    m_spec.inject = nullptr;
    m_spec.toBound = &di::detail::Identity;
    m_spec.concrete = nullptr;
    m_spec.concreteName = &di::TypeName<T>;
    m_spec.instance.reset();
    return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::WithId(std::string id) {
    m_spec.id = std::move(id);
    return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::AsSingle() {
    m_spec.scope = BindingScope::Single;
    return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::AsCached() {
    m_spec.scope = BindingScope::Cached;
    return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::AsTransient() {
    m_spec.scope = BindingScope::Transient;
    return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::NonLazy() {
    m_spec.nonLazy = true;
    return *this;
}

}  // namespace tidora
