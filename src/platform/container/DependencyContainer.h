#pragma once

// The dependency container of the engine layer: the composition root of the application and of
// every scene. Everything is explicit: there is no reflection, so an object states how it wants its
// dependencies by the shape of its constructor and an optional `Inject` method.
//
// HOW AN OBJECT GETS ITS DEPENDENCIES (every object the container creates: `To<Impl>()`, the
// self binding of `Bind<Concrete>()`, `BindInterfacesTo<Impl>()`, `Instantiate<T>(args...)`,
// `Factory<T, Args...>::Create(args...)`):
//   1. Construction: `T(DependencyContainer&, runtime args...)` when that constructor exists,
//      otherwise `T(runtime args...)`. The container passed is the one that owns the binding (for
//      a binding found in a parent container: the parent), or the container `Instantiate` was
//      called on. Resolve what you need in the constructor: `m_bus = c.Resolve<SignalBus>();`.
//   2. If `T` has a method `void Inject(DependencyContainer&)` it is called next. This is also the
//      only step applied to existing objects passed to `DependencyContainer::Inject(obj)` (scene
//      components created from templates). Make it virtual in base classes and call the base from
//      overrides. For AsSingle/AsCached bindings the instance is cached before `Inject` runs, so
//      two singletons may refer to each other through their `Inject` methods; a cycle through
//      constructors (or through transient objects) is detected, logged as an error and resolved
//      to nullptr instead of overflowing the stack.
//   3. If `T` derives from `IInitializable`, `Initialize()` runs after the whole build (all
//      installers, queued injections and NonLazy creations), in binding order; objects created
//      after that are initialized at once, right after step 2.
//   4. If `T` derives from `IDisposableService`, `DependencyContainer::Dispose()` (also called by
//      the destructor) calls `Dispose()` on it, in reverse creation order, if it is still alive
//      (the container keeps only weak references for this: transient objects die with their
//      owners).
// Objects given with FromInstance and results of FromMethod are taken as they are (no steps 2-4);
// pass an instance to `QueueForInject` or `Inject` to have it injected.
//
// BINDINGS. `Bind<IFoo>().To<Foo>().AsSingle().NonLazy();` A binding takes effect at the end of
// the statement (when the builder temporary is destroyed); don't keep builders in variables.
// - Source: `To<Impl>()` (construct Impl), `FromInstance(ptr)` / `FromInstance(value)`,
//   `FromMethod(fn)`, `FromResolve<Other>(id)`. `Bind<Concrete>()` without a source constructs
//   Concrete itself; a binding of an abstract type without a source resolves to nullptr with an
//   error.
// - Scope: `AsTransient()` (default: a new object on every resolve), `AsCached()` (one object for
//   this binding statement, shared by all its interfaces), `AsSingle()` (with a constructed type:
//   one object per container and concrete type, shared by every AsSingle binding of that concrete
//   in this container, e.g. `Bind<IA>().To<Foo>().AsSingle(); Bind<IB>().To<Foo>().AsSingle();`;
//   with FromMethod it is the same as AsCached).
// - `WithId("name")`: a separate binding key; `Resolve<T>()` and `Resolve<T>("name")` never see
//   each other's bindings.
// - `NonLazy()`: created when the container is built (after the installers), or right away when
//   the container has already been built.
//
// RESOLVING. A lookup is one hash lookup per container on the way up to the root. The nearest
// container that has a binding of (type, id) wins, so a child overrides its parent. Several
// bindings of the same key in one container: `Resolve` logs an error and takes the first (use
// `ResolveAll`). Nothing here throws.
//
// Everything runs on the main thread; there are no locks. A parent must outlive its children.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/container/Binding.h"
#include "platform/container/BindingBuilder.h"
#include "platform/container/BindingKey.h"
#include "platform/container/CreationTraits.h"
#include "platform/container/IDisposableService.h"
#include "platform/container/IInitializable.h"
#include "platform/container/IInstaller.h"
#include "platform/container/InterfaceList.h"
#include "platform/container/TypeKey.h"
#include "platform/log/Log.h"

namespace tidora {

class SignalBus;
enum class SignalSubscribers;
template <class T, class... Args>
class Factory;

class DependencyContainer {
public:
    explicit DependencyContainer(DependencyContainer* parent = nullptr);
    ~DependencyContainer();  // calls Dispose()
    DependencyContainer(const DependencyContainer&) = delete;
    DependencyContainer& operator=(const DependencyContainer&) = delete;

    DependencyContainer* Parent() const { return m_parent; }
    // A new container whose parent is this one (keep it shorter-lived than this one).
    std::unique_ptr<DependencyContainer> CreateChild() { return std::make_unique<DependencyContainer>(this); }

    // ---- bindings ------------------------------------------------------------------------------
    template <class T>
    BindingBuilder<T> Bind();
    // Binds each listed interface to Impl (one statement: AsCached/AsSingle share the object).
    // With no explicit list, uses `Impl::Interfaces` (an InterfaceList<...>) when Impl has one,
    // otherwise binds nothing. FromInstance/FromMethod take/return a std::shared_ptr<Impl>.
    template <class Impl, class... Interfaces>
    BindingBuilder<Impl> BindInterfacesTo();
    // Same plus Impl itself.
    template <class Impl, class... Interfaces>
    BindingBuilder<Impl> BindInterfacesAndSelfTo();
    // Binds Factory<T, Args...> (cached: one factory object per statement). The factory creates
    // each object like Instantiate<T>(args...) on the binding's container.
    template <class T, class... Args>
    BindingBuilder<Factory<T, Args...>> BindFactory();
    // Same with a custom creation method, e.g. to create a subclass: `[](DependencyContainer& c,
    // int n) { return c.Instantiate<Impl>(n); }`.
    template <class T, class... Args>
    BindingBuilder<Factory<T, Args...>> BindFactory(
        std::function<std::shared_ptr<T>(DependencyContainer&, Args...)> method);

    // Removes this container's bindings of (T, id) (parents are untouched); true if any.
    // Objects already created stay alive where they are held.
    template <class T>
    bool Unbind(std::string_view id = {});
    // Unbind<T>(id), then Bind<T>() with that id already set.
    template <class T>
    BindingBuilder<T> Rebind(std::string_view id = {});

    // ---- resolving -----------------------------------------------------------------------------
    // The object bound to (T, id) here or in the nearest parent. Missing: logs an error, nullptr.
    template <class T>
    std::shared_ptr<T> Resolve(std::string_view id = {});
    // For optional dependencies: nullptr without a log line when nothing is bound.
    template <class T>
    std::shared_ptr<T> TryResolve(std::string_view id = {});
    // Optional plain value: `AutoStart = c.ResolveValue<bool>(AUTO_START_WAITERS_ID, true);`
    template <class T>
    T ResolveValue(std::string_view id, T fallback);
    // Every binding of (T, id): the root container's first, then each child down to this one,
    // each container in binding order. Empty when none; never logs for missing bindings.
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll(std::string_view id = {});
    // Whether (T, id) is bound here or in a parent.
    template <class T>
    bool HasBinding(std::string_view id = {}) const;
    // Whether (T, id) is bound in this container itself.
    template <class T>
    bool HasLocalBinding(std::string_view id = {}) const;

    // Creates an object that is not bound (steps 1-4 of the header comment) with this container.
    template <class T, class... Args>
    std::shared_ptr<T> Instantiate(Args&&... args);

    // Injects an existing object: calls its `Inject(DependencyContainer&)` if it has one, and
    // `Initialize()` if it is IInitializable (at once when built, else at the end of Build: the
    // object must live until then). Not tracked for Dispose: its owner (e.g. a scene) ends it.
    template <class T>
    requires(!di::detail::IsSharedPtr<std::remove_cvref_t<T>>::value) void Inject(T& object);
    // Same for a shared object, which is also tracked for Dispose while it lives.
    template <class T>
    void Inject(const std::shared_ptr<T>& object);
    // Inject(object) when the container is built (after the installers, before NonLazy
    // creation), or at once when already built.
    template <class T>
    void QueueForInject(std::shared_ptr<T> object);

    // Declares a signal on the bound SignalBus (logs an error if no SignalBus is bound).
    template <class S>
    void DeclareSignal(SignalSubscribers subscribers);
    template <class S>
    void DeclareSignal();

    // ---- installers and lifecycle --------------------------------------------------------------
    // The installer lists; edit them before Build (pre-install callbacks may edit them too).
    InstallerList& Installers() { return m_installers; }                    // code, list order
    InstallerList& InstallerAssets() { return m_installerAssets; }          // data assets, by Order()
    InstallerList& InstallerComponents() { return m_installerComponents; }  // own object's, list order
    InstallerList& InstallerTemplates() { return m_installerTemplates; }    // object templates, by Order()
    // Stable ascending sort by Order() (null entries last).
    static void SortByOrder(InstallerList& list);

    // Runs once, at the start of the first Build, in the order added. Added after Build started:
    // logs a warning and is dropped.
    void AddPreInstallCallback(std::function<void(DependencyContainer&)> callback);
    // Runs installer.InstallBindings(*this) now.
    void Install(IInstaller& installer) { installer.InstallBindings(*this); }

    // Once (later calls do nothing): pre-install callbacks; code installers in list order; data
    // assets stable-sorted ascending by Order(); components in list order; templates stable-sorted
    // ascending by Order(); queued injections; NonLazy creations in binding order; Initialize() of
    // every IInitializable created so far, in binding order.
    void Build();
    bool IsBuilt() const { return m_built; }

    // Dispose() of every live IDisposableService this container created or injected as a shared
    // object, newest first. Once; the destructor calls it.
    void Dispose();
    bool IsDisposed() const { return m_disposed; }

    // Number of bindings in this container (all keys).
    size_t BindingCount() const { return m_bindingCount; }

private:
    template <class>
    friend class BindingBuilder;
    template <class, class...>
    friend class Factory;

    template <class T, class... Args>
    std::shared_ptr<T> Construct(Args&&... args);
    template <class T>
    void InjectObject(const std::shared_ptr<T>& object, uint64_t order);
    template <class Impl>
    static void InjectErased(DependencyContainer& container, const std::shared_ptr<void>& object,
                             uint64_t order) {
        container.InjectObject(std::static_pointer_cast<Impl>(object), order);
    }
    template <class T, class... Ifaces>
    static void AddContracts(std::vector<di::detail::ContractSpec>& contracts, InterfaceList<Ifaces...>*) {
        (contracts.push_back(
             {di::TypeKeyOf<Ifaces>(), &di::detail::Upcast<T, Ifaces>, &di::TypeName<Ifaces>}),
         ...);
    }
    template <class Impl, class... Listed>
    std::vector<di::detail::ContractSpec> InterfaceContracts();

    void Finalize(di::detail::BindingDraft&& draft);
    std::shared_ptr<void> ResolveErased(di::TypeKey type, std::string_view id, di::TypeNameFn name,
                                        bool logMissing);
    void CollectAll(di::TypeKey type, std::string_view id, std::vector<std::shared_ptr<void>>& out);
    std::shared_ptr<void> Produce(const di::detail::Binding& binding);
    std::shared_ptr<void> Get(di::detail::Provider& provider);
    bool HasLocalErased(di::TypeKey type, std::string_view id) const;
    bool UnbindErased(di::TypeKey type, std::string_view id);
    void AddInitializable(std::weak_ptr<IInitializable> object, IInitializable* raw, uint64_t order);
    void AddDisposable(std::weak_ptr<IDisposableService> object);
    uint64_t NextOrder() { return m_nextOrder++; }
    // Guards Instantiate against endless recursion; false (and logs) when too deep.
    static bool EnterCreation(di::TypeNameFn name);
    static void LeaveCreation();

    struct InitEntry {
        std::weak_ptr<IInitializable> object;
        IInitializable* raw;  // set for objects injected by reference
        uint64_t order;
    };

    DependencyContainer* m_parent;
    std::unordered_map<di::detail::BindingKey, std::vector<std::shared_ptr<di::detail::Binding>>,
                       di::detail::BindingKeyHash, di::detail::BindingKeyEqual>
        m_bindings;
    std::unordered_map<di::TypeKey, std::shared_ptr<di::detail::Provider>> m_singletons;
    size_t m_bindingCount = 0;
    uint64_t m_nextOrder = 1;

    InstallerList m_installers;
    InstallerList m_installerAssets;
    InstallerList m_installerComponents;
    InstallerList m_installerTemplates;
    std::vector<std::function<void(DependencyContainer&)>> m_preInstall;
    std::vector<std::function<void()>> m_injectQueue;
    std::vector<std::shared_ptr<di::detail::Binding>> m_nonLazy;
    std::vector<InitEntry> m_initQueue;
    std::vector<std::weak_ptr<IDisposableService>> m_disposables;
    size_t m_disposablesCompactAt = 64;

    bool m_buildStarted = false;
    bool m_nonLazyStarted = false;  // NonLazy bindings are created at once from here on
    bool m_initStarted = false;     // IInitializable objects are initialized at once from here on
    bool m_built = false;
    bool m_disposed = false;
};

// ---- the binding statement's members that reach into the container ----------------------------

template <class T>
BindingBuilder<T>::BindingBuilder(DependencyContainer& container,
                                  std::vector<di::detail::ContractSpec> contracts)
    : m_container(&container) {
    m_spec.contracts = std::move(contracts);
    if constexpr (di::detail::Creatable<T>) {
        To<T>();
    }
}

template <class T>
BindingBuilder<T>::~BindingBuilder() {
    if (m_container != nullptr) {
        m_container->Finalize(std::move(m_spec));
    }
}

template <class T>
template <class Impl>
BindingBuilder<T>& BindingBuilder<T>::To() {
    static_assert(std::is_convertible_v<Impl*, T*>,
                  "To<Impl>(): Impl must be the bound type or derive from it");
    static_assert(di::detail::Creatable<Impl>,
                  "To<Impl>(): Impl needs a constructor Impl(DependencyContainer&) or Impl()");
    m_spec.source = di::detail::Source::Type;
    m_spec.construct = [](DependencyContainer& container) -> std::shared_ptr<void> {
        return container.template Construct<Impl>();
    };
    m_spec.inject = &DependencyContainer::InjectErased<Impl>;
    m_spec.toBound = &di::detail::Upcast<Impl, T>;
    m_spec.concrete = di::TypeKeyOf<Impl>();
    m_spec.concreteName = &di::TypeName<Impl>;
    m_spec.instance.reset();
    return *this;
}

template <class T>
template <class U>
BindingBuilder<T>& BindingBuilder<T>::FromResolve(std::string id) {
    static_assert(std::is_convertible_v<U*, T*>,
                  "FromResolve<U>(): U must be the bound type or derive from it");
    return FromMethod([id = std::move(id)](DependencyContainer& container) -> std::shared_ptr<T> {
        return container.template Resolve<U>(id);
    });
}

// ---- the container's member templates -----------------------------------------------------------

template <class T>
BindingBuilder<T> DependencyContainer::Bind() {
    return BindingBuilder<T>(*this, {{di::TypeKeyOf<T>(), &di::detail::Identity, &di::TypeName<T>}});
}

template <class Impl, class... Listed>
std::vector<di::detail::ContractSpec> DependencyContainer::InterfaceContracts() {
    std::vector<di::detail::ContractSpec> contracts;
    if constexpr (sizeof...(Listed) > 0) {
        static_assert((std::is_convertible_v<Impl*, Listed*> && ...),
                      "BindInterfacesTo<Impl, I...>(): Impl must derive from every listed interface");
        AddContracts<Impl>(contracts, static_cast<InterfaceList<Listed...>*>(nullptr));
    } else if constexpr (di::detail::HasInterfaceList<Impl>) {
        using Declared = typename Impl::Interfaces;
        AddContracts<Impl>(contracts, static_cast<Declared*>(nullptr));
    }
    return contracts;
}

template <class Impl, class... Interfaces>
BindingBuilder<Impl> DependencyContainer::BindInterfacesTo() {
    return BindingBuilder<Impl>(*this, InterfaceContracts<Impl, Interfaces...>());
}

template <class Impl, class... Interfaces>
BindingBuilder<Impl> DependencyContainer::BindInterfacesAndSelfTo() {
    auto contracts = InterfaceContracts<Impl, Interfaces...>();
    contracts.push_back({di::TypeKeyOf<Impl>(), &di::detail::Identity, &di::TypeName<Impl>});
    return BindingBuilder<Impl>(*this, std::move(contracts));
}

template <class T, class... Args>
BindingBuilder<Factory<T, Args...>> DependencyContainer::BindFactory() {
    auto builder = Bind<Factory<T, Args...>>();
    builder.AsCached();
    return builder;
}

template <class T, class... Args>
BindingBuilder<Factory<T, Args...>> DependencyContainer::BindFactory(
    std::function<std::shared_ptr<T>(DependencyContainer&, Args...)> method) {
    auto builder = Bind<Factory<T, Args...>>();
    builder.FromMethod([method = std::move(method)](DependencyContainer& container) {
        return std::make_shared<Factory<T, Args...>>(container, method);
    });
    builder.AsCached();
    return builder;
}

template <class T>
bool DependencyContainer::Unbind(std::string_view id) {
    return UnbindErased(di::TypeKeyOf<T>(), id);
}

template <class T>
BindingBuilder<T> DependencyContainer::Rebind(std::string_view id) {
    Unbind<T>(id);
    auto builder = Bind<T>();
    builder.WithId(std::string(id));
    return builder;
}

template <class T>
std::shared_ptr<T> DependencyContainer::Resolve(std::string_view id) {
    return std::static_pointer_cast<T>(ResolveErased(di::TypeKeyOf<T>(), id, &di::TypeName<T>, true));
}

template <class T>
std::shared_ptr<T> DependencyContainer::TryResolve(std::string_view id) {
    return std::static_pointer_cast<T>(ResolveErased(di::TypeKeyOf<T>(), id, &di::TypeName<T>, false));
}

template <class T>
T DependencyContainer::ResolveValue(std::string_view id, T fallback) {
    std::shared_ptr<T> value = TryResolve<T>(id);
    return value ? *value : std::move(fallback);
}

template <class T>
std::vector<std::shared_ptr<T>> DependencyContainer::ResolveAll(std::string_view id) {
    std::vector<std::shared_ptr<void>> erased;
    CollectAll(di::TypeKeyOf<T>(), id, erased);
    std::vector<std::shared_ptr<T>> result;
    result.reserve(erased.size());
    for (auto& object : erased) {
        result.push_back(std::static_pointer_cast<T>(std::move(object)));
    }
    return result;
}

template <class T>
bool DependencyContainer::HasBinding(std::string_view id) const {
    for (const DependencyContainer* c = this; c != nullptr; c = c->m_parent) {
        if (c->HasLocalErased(di::TypeKeyOf<T>(), id)) {
            return true;
        }
    }
    return false;
}

template <class T>
bool DependencyContainer::HasLocalBinding(std::string_view id) const {
    return HasLocalErased(di::TypeKeyOf<T>(), id);
}

template <class T, class... Args>
std::shared_ptr<T> DependencyContainer::Construct(Args&&... args) {
    static_assert(
        di::detail::Creatable<T, Args...>,
        "the container creates T with T(DependencyContainer&, args...) or T(args...); T has neither");
    if constexpr (di::detail::ContainerConstructible<T, Args...>) {
        return std::make_shared<T>(*this, std::forward<Args>(args)...);
    } else {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
}

template <class T>
void DependencyContainer::InjectObject(const std::shared_ptr<T>& object, uint64_t order) {
    if (!object) {
        return;
    }
    if constexpr (di::detail::HasInjectMethod<T>) {
        object->Inject(*this);
    }
    if constexpr (std::is_base_of_v<IInitializable, T>) {
        AddInitializable(std::weak_ptr<IInitializable>(std::static_pointer_cast<IInitializable>(object)),
                         nullptr, order);
    }
    if constexpr (std::is_base_of_v<IDisposableService, T>) {
        AddDisposable(
            std::weak_ptr<IDisposableService>(std::static_pointer_cast<IDisposableService>(object)));
    }
}

template <class T, class... Args>
std::shared_ptr<T> DependencyContainer::Instantiate(Args&&... args) {
    if (!EnterCreation(&di::TypeName<T>)) {
        return nullptr;
    }
    std::shared_ptr<T> object = Construct<T>(std::forward<Args>(args)...);
    InjectObject(object, NextOrder());
    LeaveCreation();
    return object;
}

template <class T>
requires(!di::detail::IsSharedPtr<std::remove_cvref_t<T>>::value) void DependencyContainer::Inject(
    T& object) {
    if constexpr (di::detail::HasInjectMethod<T>) {
        object.Inject(*this);
    }
    if constexpr (std::is_base_of_v<IInitializable, T>) {
        AddInitializable({}, static_cast<IInitializable*>(&object), NextOrder());
    }
}

template <class T>
void DependencyContainer::Inject(const std::shared_ptr<T>& object) {
    InjectObject(object, NextOrder());
}

template <class T>
void DependencyContainer::QueueForInject(std::shared_ptr<T> object) {
    if (!object) {
        return;
    }
    if (m_nonLazyStarted) {
        Inject(object);
        return;
    }
    const uint64_t order = NextOrder();
    m_injectQueue.push_back([this, object = std::move(object), order] { InjectObject(object, order); });
}

}  // namespace tidora

// The factories and the signal bus complete what the container's templates use; including the
// container is enough to bind, resolve and declare signals.
#include "platform/container/Factory.h"
#include "platform/container/SignalBus.h"

namespace tidora {

template <class S>
void DependencyContainer::DeclareSignal(SignalSubscribers subscribers) {
    if (std::shared_ptr<SignalBus> bus = Resolve<SignalBus>()) {
        bus->template DeclareSignal<S>(subscribers);
    }
}

template <class S>
void DependencyContainer::DeclareSignal() {
    if (std::shared_ptr<SignalBus> bus = Resolve<SignalBus>()) {
        bus->template DeclareSignal<S>();
    }
}

}  // namespace tidora
