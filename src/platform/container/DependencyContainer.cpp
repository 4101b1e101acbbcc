/*
 * Turns binding statements into stored bindings and creates, shares, initializes and disposes the
 * objects behind them, working on type-erased pointers so that the header's templates stay thin. A
 * finished statement enters through Finalize, which attaches one provider to a binding per
 * contract. A lookup finds a binding by key, and Produce takes the provider's object through Get
 * and shifts the pointer to the contract type. Build runs its phases in a fixed order and raises a
 * flag before the NonLazy and Initialize phases, so that work arriving later is done at once
 * instead of queued. Cycle detection rests on per-thread state that all containers share.
 */
#include "platform/container/DependencyContainer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace tidora {

namespace di::detail {

// Falls back to the mangled name when demangling fails, so log lines still carry something.
// __cxa_demangle allocates its result with malloc, hence std::free, which accepts the null pointer
// of a failed call.
std::string Demangle(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? std::string(demangled) : std::string(mangled);
    std::free(demangled);
    return name;
}

}  // namespace di::detail

namespace {

using di::detail::Binding;
using di::detail::Provider;

// Creation depth guard: a constructor that (indirectly) instantiates its own type without a
// binding in between cannot be caught by the provider check, so the depth is bounded too.
constexpr size_t MAX_CREATION_DEPTH = 256;

// Tracks the creations in progress. The provider list finds cycles through bindings, while depth
// also counts nested Instantiate calls, which have no provider.
struct CreationState {
    std::vector<const Provider*> providers;  // providers creating right now, outermost first
    size_t depth = 0;
};

// One state per thread rather than per container, so a cycle that runs through a parent and its
// child is still seen as one chain.
CreationState& Creation() {
    thread_local CreationState state;
    return state;
}

std::string ProviderName(const Provider* provider) {
    return provider->name != nullptr ? provider->name() : std::string("<unknown>");
}

// Builds the key text for log lines, for example "IFoo with id 'main'", or just "IFoo" when the id
// is empty.
std::string DescribeKey(di::TypeNameFn name, std::string_view id) {
    std::string text = name != nullptr ? name() : std::string("<unknown>");
    if (!id.empty()) {
        text += " with id '";
        text += id;
        text += "'";
    }
    return text;
}

// Prints only the loop, not the path that led to it: with providers A, B, C on the stack and B
// requested again, the chain reads "B -> C -> B". Must run while the repeated provider is still on
// the stack.
void LogCycle(const Provider* again) {
    const auto& stack = Creation().providers;
    std::string chain;
    auto first = std::find(stack.begin(), stack.end(), again);
    for (auto it = first; it != stack.end(); ++it) {
        chain += ProviderName(*it);
        chain += " -> ";
    }
    chain += ProviderName(again);
    Log::ErrorFormat("Circular dependency while creating {0}: {1}", ProviderName(again), chain);
}

}  // namespace

DependencyContainer::DependencyContainer(DependencyContainer* parent) : m_parent(parent) {}

DependencyContainer::~DependencyContainer() {
    Dispose();
}

// A true result must be paired with one LeaveCreation; a false one leaves the depth unchanged and
// must not be. With the limit of 256, the 256th nested level is still admitted and the next is
// refused.
bool DependencyContainer::EnterCreation(di::TypeNameFn name) {
    CreationState& state = Creation();
    if (state.depth >= MAX_CREATION_DEPTH) {
        Log::ErrorFormat("Creation of {0} nested deeper than {1} levels; circular construction?",
                         name != nullptr ? name() : std::string("<unknown>"), MAX_CREATION_DEPTH);
        return false;
    }
    ++state.depth;
    return true;
}

void DependencyContainer::LeaveCreation() {
    --Creation().depth;
}

void DependencyContainer::Finalize(di::detail::BindingDraft&& draft) {
    using di::detail::Source;
    if (draft.contracts.empty()) {
        return;  // BindInterfacesTo of a type without interfaces: nothing to bind
    }
    // One number for the whole statement, shared by its contracts. It later decides when the
    // created object is initialized relative to others.
    const uint64_t order = NextOrder();
    std::shared_ptr<Provider> provider;
    switch (draft.source) {
        case Source::Type:
            if (draft.scope == BindingScope::Single) {
                // The first AsSingle statement of a concrete type supplies the construct function
                // and the order; later ones only attach to its provider. If IA is bound to Foo as
                // order 3 and IB to Foo as order 7, both share one Foo, initialized at position 3.
                // The reference writes the new provider straight into the map.
                std::shared_ptr<Provider>& shared = m_singletons[draft.concrete];
                if (!shared) {
                    shared = std::make_shared<Provider>();
                    shared->construct = std::move(draft.construct);
                    shared->inject = draft.inject;
                    shared->cached = true;
                    shared->name = draft.concreteName;
                    shared->order = order;
                }
                provider = shared;
            } else {
                provider = std::make_shared<Provider>();
                provider->construct = std::move(draft.construct);
                provider->inject = draft.inject;
                provider->cached = draft.scope == BindingScope::Cached;
                provider->name = draft.concreteName;
                provider->order = order;
            }
            break;
        case Source::Instance:
            provider = std::make_shared<Provider>();
            provider->hasInstance = true;
            provider->instance = std::move(draft.instance);
            provider->name = draft.concreteName;
            provider->order = order;
            if (!provider->instance) {
                Log::WarningFormat("Bound a null instance to {0}",
                                   DescribeKey(draft.contracts.front().name, draft.id));
            }
            break;
        case Source::Method:
            provider = std::make_shared<Provider>();
            provider->construct = std::move(draft.construct);
            // A method has no concrete type to share by, so Single and Cached both mean one object
            // per statement here.
            provider->cached = draft.scope != BindingScope::Transient;
            provider->name = draft.concreteName;
            provider->order = order;
            break;
        // The provider gets neither an instance nor a construct function, so the error is logged
        // by Get when the object is first requested, not while binding.
        case Source::None:
            provider = std::make_shared<Provider>();
            provider->name = draft.contracts.front().name;
            provider->order = order;
            break;
    }

    std::shared_ptr<Binding> first;
    // The bindings differ in contract and in the cast to it but point at the same provider, which
    // is how a cached object is shared by all interfaces of one statement.
    for (const auto& contract : draft.contracts) {
        auto binding = std::make_shared<Binding>(Binding{contract.type, draft.id, provider, draft.toBound,
                                                         contract.fromBound, contract.name, order});
        auto it = m_bindings.find(di::detail::BindingKeyView{contract.type, draft.id});
        if (it == m_bindings.end()) {
            it = m_bindings
                     .emplace(di::detail::BindingKey{contract.type, draft.id},
                              std::vector<std::shared_ptr<Binding>>{})
                     .first;
        }
        it->second.push_back(binding);
        ++m_bindingCount;
        if (!first) {
            first = binding;
        }
    }

    // Producing the first contract is enough, since the others use the same provider. Before the
    // NonLazy phase the binding is only queued, so that installers still to run can add what its
    // constructor resolves.
    if (draft.nonLazy) {
        if (m_nonLazyStarted) {
            Produce(*first);
        } else {
            m_nonLazy.push_back(first);
        }
    }
}

std::shared_ptr<void> DependencyContainer::Get(Provider& provider) {
    if (provider.hasInstance) {
        return provider.instance;
    }
    if (!provider.construct) {
        Log::ErrorFormat(
            "{0} is bound without a way to create it (abstract type: use To<Impl>(), FromInstance or "
            "FromMethod)",
            ProviderName(&provider));
        return nullptr;
    }
    CreationState& state = Creation();
    // The provider is still being created further up the stack, so constructing it again would
    // recurse. The requester gets nullptr instead.
    if (std::find(state.providers.begin(), state.providers.end(), &provider) != state.providers.end()) {
        LogCycle(&provider);
        return nullptr;
    }
    if (!EnterCreation(provider.name)) {
        return nullptr;
    }
    state.providers.push_back(&provider);
    auto leave = [&state] {
        state.providers.pop_back();
        LeaveCreation();
    };

    std::shared_ptr<void> object = provider.construct(*this);
    // A failed creation is not cached, so hasInstance stays false and the next resolve tries
    // again.
    if (!object) {
        leave();
        return nullptr;
    }
    if (provider.cached) {
        // Cache before Inject so that singletons may refer to each other through Inject methods.
        provider.instance = object;
        provider.hasInstance = true;
        provider.construct = nullptr;  // the creation state (captures) is no longer needed
        // The provider leaves the stack before Inject, because a request for it from there is now
        // answered by the cached instance and is no cycle.
        leave();
        if (provider.inject != nullptr) {
            provider.inject(*this, object, provider.order);
        }
    } else {
        // A transient provider stays on the stack during Inject: nothing is cached, so a request
        // for itself from there would create objects without end and has to be caught as a cycle.
        if (provider.inject != nullptr) {
            provider.inject(*this, object, provider.order);
        }
        leave();
    }
    return object;
}

std::shared_ptr<void> DependencyContainer::Produce(const Binding& binding) {
    Provider& provider = *binding.provider;
    // Fast path: cached object, no creation bookkeeping.
    std::shared_ptr<void> object = provider.hasInstance ? provider.instance : Get(provider);
    if (!object) {
        return nullptr;
    }
    // The pointer moves in two steps, from the produced type to the builder's bound type and then
    // to the contract; with multiple inheritance each may change the address. The result shares
    // ownership of the whole object but points at the contract part, which the static_pointer_cast
    // from void in the templates relies on.
    void* raw = binding.toContract(binding.toBound(object.get()));
    return std::shared_ptr<void>(std::move(object), raw);
}

std::shared_ptr<void> DependencyContainer::ResolveErased(di::TypeKey type, std::string_view id,
                                                         di::TypeNameFn name, bool logMissing) {
    const di::detail::BindingKeyView key{type, id};
    for (DependencyContainer* container = this; container != nullptr; container = container->m_parent) {
        auto it = container->m_bindings.find(key);
        if (it == container->m_bindings.end() || it->second.empty()) {
            continue;
        }
        if (it->second.size() > 1) {
            Log::ErrorFormat("Found {0} bindings of {1}; using the first (use ResolveAll for many)",
                             it->second.size(), DescribeKey(name, id));
        }
        // Copy the binding: creating the object may add bindings and move the vector.
        std::shared_ptr<Binding> binding = it->second.front();
        // Creates with the container that owns the binding, not the one that was asked, so a
        // parent's object does not pick up a child's overrides. A null result ends the search too;
        // parents further up are not tried.
        return container->Produce(*binding);
    }
    if (logMissing) {
        Log::ErrorFormat("No binding of {0}", DescribeKey(name, id));
    }
    return nullptr;
}

void DependencyContainer::CollectAll(di::TypeKey type, std::string_view id,
                                     std::vector<std::shared_ptr<void>>& out) {
    // Parents first, which puts the root's objects at the front. Each container produces its own
    // bindings, and null objects are left out of the result.
    if (m_parent != nullptr) {
        m_parent->CollectAll(type, id, out);
    }
    auto it = m_bindings.find(di::detail::BindingKeyView{type, id});
    if (it == m_bindings.end()) {
        return;
    }
    // Copy the list: creating an object may add bindings of the same key.
    const std::vector<std::shared_ptr<Binding>> bindings = it->second;
    for (const auto& binding : bindings) {
        if (auto object = Produce(*binding)) {
            out.push_back(std::move(object));
        }
    }
}

bool DependencyContainer::HasLocalErased(di::TypeKey type, std::string_view id) const {
    auto it = m_bindings.find(di::detail::BindingKeyView{type, id});
    return it != m_bindings.end() && !it->second.empty();
}

bool DependencyContainer::UnbindErased(di::TypeKey type, std::string_view id) {
    auto it = m_bindings.find(di::detail::BindingKeyView{type, id});
    if (it == m_bindings.end()) {
        return false;
    }
    const bool any = !it->second.empty();
    for (auto& binding : it->second) {
        // The NonLazy queue may still hold this binding, and the flag makes Build pass over it.
        // The provider in m_singletons stays, so a later AsSingle binding of the same concrete
        // type shares it again.
        binding->removed = true;
    }
    m_bindingCount -= it->second.size();
    m_bindings.erase(it);
    return any;
}

// Exactly one of the two pointers is meant to be set: raw for objects injected by reference, the
// weak pointer for shared ones, which are skipped if they died while waiting.
void DependencyContainer::AddInitializable(std::weak_ptr<IInitializable> object, IInitializable* raw,
                                           uint64_t order) {
    if (m_initStarted) {
        if (raw != nullptr) {
            raw->Initialize();
        } else if (auto live = object.lock()) {
            live->Initialize();
        }
        return;
    }
    m_initQueue.push_back(InitEntry{std::move(object), raw, order});
}

void DependencyContainer::AddDisposable(std::weak_ptr<IDisposableService> object) {
    // Sweeps expired entries only when the list reaches the threshold, then sets the next one to
    // twice the survivors but at least 64. With 50 left the next sweep comes at 100, with 20 left
    // at 64, so the cost per added object stays low.
    if (m_disposables.size() >= m_disposablesCompactAt) {
        std::erase_if(m_disposables, [](const auto& weak) { return weak.expired(); });
        m_disposablesCompactAt = std::max<size_t>(64, m_disposables.size() * 2);
    }
    m_disposables.push_back(std::move(object));
}

void DependencyContainer::SortByOrder(InstallerList& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (!a || !b) {
            // Two nulls compare as equal and a null never sorts before an installer, which gives
            // std::stable_sort the strict ordering it requires.
            return a && !b;  // nulls last
        }
        return a->Order() < b->Order();
    });
}

void DependencyContainer::AddPreInstallCallback(std::function<void(DependencyContainer&)> callback) {
    if (m_buildStarted) {
        Log::Warning("Pre-install callback added after the container was built; it is dropped");
        return;
    }
    if (callback) {
        m_preInstall.push_back(std::move(callback));
    }
}

void DependencyContainer::Build() {
    if (m_buildStarted) {
        return;
    }
    // Set before any callback runs, so a nested Build call returns at once.
    m_buildStarted = true;

    // Index loops throughout: a step may append to the list it is walking.
    for (size_t i = 0; i < m_preInstall.size(); ++i) {
        // Copied because a callback may reach code that grows a list; the running function must
        // not live inside storage that can move.
        auto callback = m_preInstall[i];
        callback(*this);
    }
    m_preInstall.clear();

    auto run = [this](InstallerList& list, const char* kind) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::shared_ptr<IInstaller> installer = list[i];
            if (!installer) {
                Log::WarningFormat("Skipped a null entry in the {0} installers", kind);
                continue;
            }
            installer->InstallBindings(*this);
        }
    };
    run(m_installers, "code");
    // Sorted only now, so assets added by pre-install callbacks or code installers take their
    // place by Order(). One added while the assets run is appended and runs last, whatever its
    // order.
    SortByOrder(m_installerAssets);
    run(m_installerAssets, "data asset");
    run(m_installerComponents, "component");
    SortByOrder(m_installerTemplates);
    run(m_installerTemplates, "object template");

    for (size_t i = 0; i < m_injectQueue.size(); ++i) {
        auto inject = std::move(m_injectQueue[i]);
        inject();
    }
    m_injectQueue.clear();

    // Raised before the loop, so a NonLazy statement finished during these creations is produced
    // immediately rather than appended to the queue.
    m_nonLazyStarted = true;
    for (size_t i = 0; i < m_nonLazy.size(); ++i) {
        std::shared_ptr<Binding> binding = m_nonLazy[i];
        if (!binding->removed) {
            Produce(*binding);
        }
    }
    m_nonLazy.clear();

    // Raised before the queue is taken, so an object created inside some Initialize() is
    // initialized on the spot and the local queue stays fixed while it is walked.
    m_initStarted = true;
    std::vector<InitEntry> queue = std::move(m_initQueue);
    m_initQueue.clear();
    // Creation order can differ from binding order, as one object pulls in others. The stable sort
    // restores binding order and keeps objects of the same binding in the order they were created.
    std::stable_sort(queue.begin(), queue.end(),
                     [](const InitEntry& a, const InitEntry& b) { return a.order < b.order; });
    for (auto& entry : queue) {
        if (entry.raw != nullptr) {
            entry.raw->Initialize();
        } else if (auto live = entry.object.lock()) {
            live->Initialize();
        }
    }
    m_built = true;
}

void DependencyContainer::Dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    // Walks a local copy, so a Dispose() that creates or injects further objects cannot disturb
    // the iteration. Holding the locked pointer keeps each object alive until its call returns.
    std::vector<std::weak_ptr<IDisposableService>> disposables = std::move(m_disposables);
    m_disposables.clear();
    for (auto it = disposables.rbegin(); it != disposables.rend(); ++it) {
        if (auto live = it->lock()) {
            live->Dispose();
        }
    }
}

}  // namespace tidora
