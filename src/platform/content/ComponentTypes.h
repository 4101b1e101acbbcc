#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/container/DependencyContainer.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneObject.h"
#include "platform/types/JsonContext.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// What a reference field points at: an object, and the component named with it (null when the
// field holds an object). Both null when the field is empty or its target is gone. `entry` holds
// members the reference carries beyond "$ref" and "component" (a target group member's weight).
struct ReferenceTarget {
    SceneObject* object = nullptr;
    Component* component = nullptr;
    Json entry = Json::object();
};

// A field that names another object or component of the same template or scene. It is set after
// the whole tree exists. `assign` gets the object the reference names, the component named with
// it (null when the reference names only the object) and the reference as written, and returns
// false when the target is not of the kind the field holds; `read` tells where the field points
// now (for copies).
//
// A list field (`clear` set) is written as an array of references: reading it clears the list
// first and then `assign` appends each entry in order; `readList` tells where its entries point.
struct ReferenceField {
    std::string name;
    std::function<bool(Component& owner, SceneObject& target, Component* component, const Json& entry)>
        assign;
    std::function<ReferenceTarget(const Component& owner)> read;
    std::function<void(Component& owner)> clear;
    std::function<std::vector<ReferenceTarget>(const Component& owner)> readList;

    bool IsList() const { return static_cast<bool>(clear); }
};

// How the content loader makes one component type: its registered type (for the fields), how to
// add one to an object, how to find one on an object, and how to inject it.
struct ComponentType {
    const TypeInfo* type = nullptr;
    std::function<Component&(SceneObject&)> add;
    std::function<Component*(const SceneObject&)> find;
    // A pointer to the component as its exact registered type, for TypeInfo's field access.
    std::function<void*(Component&)> fieldsOf;
    std::function<void(Component&, DependencyContainer&)> inject;
    std::vector<ReferenceField> references;
    // For types with run-time state beyond their fields: a copy takes it over from its original
    // (after its fields and references are set). Null for most types.
    std::function<void(const Component& original, Component& copy)> continueFrom;

    const ReferenceField* FindReference(std::string_view fieldName) const;
};

template <typename T>
class ComponentTypeBuilder;

// The components that content files may name, by their registered full names. The type itself is
// registered in the TypeRegistry first (with its plain fields); this table adds what is special to
// components:
//
//   registry.Register<Cup>("Tidora.Game.Cup", "Tidora").Field("m_capacity", &Cup::m_capacity);
//   components.Add<Cup>(registry).Reference("m_lid", &Cup::m_lid);
class ComponentTypes {
public:
    ComponentTypes() = default;
    ComponentTypes(const ComponentTypes&) = delete;
    ComponentTypes& operator=(const ComponentTypes&) = delete;

    // T must be default-constructible and registered in `registry`; otherwise the error is logged
    // and the builder writes to a detached entry.
    template <typename T>
    ComponentTypeBuilder<T> Add(const TypeRegistry& registry);

    const ComponentType* Find(const TypeInfo& type) const;
    // Null when the name is not registered or is no component type.
    const ComponentType* Find(const TypeRegistry& registry, std::string_view fullName) const;
    size_t Count() const { return m_types.size(); }

private:
    ComponentType& Insert(const TypeInfo* type, std::string_view cppName);

    std::unordered_map<const TypeInfo*, std::unique_ptr<ComponentType>> m_types;
    std::unique_ptr<ComponentType> m_rejected;
};

template <typename T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& entry) : m_entry(entry) {}

    // An `ObjectRef<X>` member, where X is SceneObject, Component or a component class. Written in
    // content as {"$ref": "Root/Child"} for an object, plus "component": "<full name>" to name one
    // of its components; without "component" a component field takes the first X on the object.
    template <typename X, typename C>
    requires std::is_base_of_v<C, T> ComponentTypeBuilder& Reference(std::string name,
                                                                     ObjectRef<X> C::*member) {
        m_entry.references.push_back(ReferenceField{
            std::move(name),
            [member](Component& owner, SceneObject& target, Component* component, const Json&) {
                T& self = static_cast<T&>(owner);
                if constexpr (std::is_same_v<X, SceneObject>) {
                    self.*member = ObjectRef<X>(&target);
                    return true;
                } else {
                    X* found = component ? dynamic_cast<X*>(component) : target.GetComponent<X>();
                    if (found == nullptr) {
                        return false;
                    }
                    self.*member = ObjectRef<X>(found);
                    return true;
                }
            },
            [member](const Component& owner) -> ReferenceTarget {
                X* target = (static_cast<const T&>(owner).*member).Get();
                if constexpr (std::is_same_v<X, SceneObject>) {
                    return ReferenceTarget{target, nullptr};
                } else {
                    return target ? ReferenceTarget{&target->Object(), target} : ReferenceTarget{};
                }
            },
            {},
            {}});
        return *this;
    }

    // A list of references to components of class X, kept by the component through members that
    // read it, empty it and append one entry (so that the list may stay private):
    // [{"$ref": "Root/A"}, {"$ref": "Root/B", "component": "<full name>"}].
    template <typename X, typename C>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<Component, X> ComponentTypeBuilder& ReferenceList(
        std::string name, const std::vector<ObjectRef<X>>& (C::*list)() const, void (C::*clear)(),
        void (C::*append)(X&)) {
        ReferenceField field;
        field.name = std::move(name);
        field.assign = [append](Component& owner, SceneObject& target, Component* component, const Json&) {
            X* found = component ? dynamic_cast<X*>(component) : target.GetComponent<X>();
            if (found == nullptr) {
                return false;
            }
            (static_cast<T&>(owner).*append)(*found);
            return true;
        };
        field.clear = [clear](Component& owner) { (static_cast<T&>(owner).*clear)(); };
        field.readList = [list](const Component& owner) {
            std::vector<ReferenceTarget> targets;
            for (const ObjectRef<X>& entry : (static_cast<const T&>(owner).*list)()) {
                if (X* target = entry.Get()) {
                    targets.push_back(ReferenceTarget{&target->Object(), target});
                }
            }
            return targets;
        };
        m_entry.references.push_back(std::move(field));
        return *this;
    }

    // A list of references to X (SceneObject or a component class) handled by callables: `add`
    // takes each target in order with the reference as written (which may carry members of its
    // own, as [{"$ref": "Cups/Left", "weight": 2}]) and may refuse it; `clear` empties the list
    // and `read` tells where its entries point, with their members (for copies).
    template <typename X>
    ComponentTypeBuilder& ReferenceList(std::string name, std::function<bool(T&, X&, const Json&)> add,
                                        std::function<void(T&)> clear,
                                        std::function<std::vector<ReferenceTarget>(const T&)> read) {
        ReferenceField field;
        field.name = std::move(name);
        field.assign = [add = std::move(add)](Component& owner, SceneObject& target, Component* component,
                                              const Json& entry) {
            X* found = nullptr;
            if constexpr (std::is_same_v<X, SceneObject>) {
                found = &target;
            } else {
                found = component ? dynamic_cast<X*>(component) : target.GetComponent<X>();
            }
            return found != nullptr && add(static_cast<T&>(owner), *found, entry);
        };
        field.clear = [clear = std::move(clear)](Component& owner) { clear(static_cast<T&>(owner)); };
        field.readList = [read = std::move(read)](const Component& owner) {
            return read(static_cast<const T&>(owner));
        };
        m_entry.references.push_back(std::move(field));
        return *this;
    }

    // Run-time state that a copy takes over from its original: `(copy.*continueFrom)(original)`.
    ComponentTypeBuilder& ContinuesFrom(void (T::*continueFrom)(const T& original)) {
        m_entry.continueFrom = [continueFrom](const Component& original, Component& copy) {
            (static_cast<T&>(copy).*continueFrom)(static_cast<const T&>(original));
        };
        return *this;
    }

private:
    ComponentType& m_entry;
};

template <typename T>
ComponentTypeBuilder<T> ComponentTypes::Add(const TypeRegistry& registry) {
    static_assert(std::is_base_of_v<Component, T>, "only components are added");
    static_assert(std::is_default_constructible_v<T>, "content creates components without arguments");
    ComponentType& entry = Insert(registry.Find<T>(), typeid(T).name());
    entry.add = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
    entry.find = [](const SceneObject& object) -> Component* { return object.GetComponent<T>(); };
    entry.fieldsOf = [](Component& component) -> void* { return &static_cast<T&>(component); };
    entry.inject = [](Component& component, DependencyContainer& container) {
        container.Inject(static_cast<T&>(component));
    };
    return ComponentTypeBuilder<T>(entry);
}

}  // namespace tidora
