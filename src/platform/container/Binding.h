#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/container/TypeKey.h"

namespace tidora {

class DependencyContainer;

// How long the objects of a binding live: a new one on every resolve, one per binding statement,
// or one per container and concrete type (see DependencyContainer.h).
enum class BindingScope { Transient, Cached, Single };

// What one binding statement records and what the container keeps of it.
namespace di::detail {

// Moves a pointer from one static type to another (base adjustments for multiple inheritance).
using Caster = void* (*)(void*);
template <class From, class To>
void* Upcast(void* pointer) {
    return static_cast<To*>(static_cast<From*>(pointer));
}
inline void* Identity(void* pointer) {
    return pointer;
}

using ConstructFn = std::function<std::shared_ptr<void>(DependencyContainer&)>;
using InjectFn = void (*)(DependencyContainer&, const std::shared_ptr<void>&, uint64_t order);

struct ContractSpec {
    TypeKey type;
    Caster fromBound;  // bound type T of the builder -> contract
    TypeNameFn name;
};

enum class Source { None, Type, Instance, Method };

// What a builder collected; turned into bindings by DependencyContainer::Finalize.
struct BindingDraft {
    std::vector<ContractSpec> contracts;
    std::string id;
    Source source = Source::None;
    ConstructFn construct;           // produced object (Impl for Type, T for Method)
    InjectFn inject = nullptr;       // steps 2-4 for Type
    std::shared_ptr<void> instance;  // Instance: points at a T
    Caster toBound = &Identity;      // produced -> T
    TypeKey concrete = nullptr;      // Type: the Impl, for AsSingle sharing
    TypeNameFn concreteName = nullptr;
    BindingScope scope = BindingScope::Transient;
    bool nonLazy = false;
};

// Creates (or holds) the objects of one binding statement, or of all AsSingle bindings of one
// concrete type in one container.
struct Provider {
    ConstructFn construct;
    InjectFn inject = nullptr;
    bool cached = false;
    bool hasInstance = false;
    std::shared_ptr<void> instance;
    TypeNameFn name = nullptr;
    uint64_t order = 0;  // binding order, for Initialize
};

struct Binding {
    TypeKey contract;
    std::string id;
    std::shared_ptr<Provider> provider;
    Caster toBound;
    Caster toContract;
    TypeNameFn contractName;
    uint64_t order;
    bool removed = false;
};

}  // namespace di::detail

}  // namespace tidora
