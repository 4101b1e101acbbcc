#pragma once

// Factories with run-time arguments: every call creates a fresh
// object, constructed and injected like DependencyContainer::Instantiate<T>(args...):
// `T(DependencyContainer&, args...)` if that constructor exists, else `T(args...)`, then
// `Inject(DependencyContainer&)`, `Initialize()` and Dispose tracking (see DependencyContainer.h).
//
//   container.BindFactory<ActionCommand, std::function<void(Done)>>();          // in an installer
//   auto factory = container.Resolve<Factory<ActionCommand, std::function<void(Done)>>>();
//   std::shared_ptr<ActionCommand> command = factory->Create(callable);          // caller owns it
//
// `BindFactory<T, Args...>(method)` registers a custom creation method instead (for example to
// create a subclass). A factory uses the container its binding lives in, which must outlive it.

#include <functional>
#include <memory>
#include <utility>

#include "platform/container/DependencyContainer.h"

namespace tidora {

template <class T, class... Args>
class Factory {
public:
    using CreateMethod = std::function<std::shared_ptr<T>(DependencyContainer&, Args...)>;

    // Creates with container.Instantiate<T>(args...).
    explicit Factory(DependencyContainer& container) : m_container(&container) {}
    // Creates with method(container, args...).
    Factory(DependencyContainer& container, CreateMethod method)
        : m_container(&container), m_method(std::move(method)) {}
    virtual ~Factory() = default;

    virtual std::shared_ptr<T> Create(Args... args) {
        if (m_method) {
            return m_method(*m_container, std::forward<Args>(args)...);
        }
        if constexpr (di::detail::Creatable<T, Args...>) {
            return m_container->template Instantiate<T>(std::forward<Args>(args)...);
        } else {
            Log::ErrorFormat("Factory of {0} has no creation method and cannot construct it",
                             di::TypeName<T>());
            return nullptr;
        }
    }

    DependencyContainer& Container() const { return *m_container; }

private:
    DependencyContainer* m_container;
    CreateMethod m_method;
};

}  // namespace tidora
