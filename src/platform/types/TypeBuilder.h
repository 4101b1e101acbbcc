#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "platform/types/FieldInfo.h"
#include "platform/types/JsonCodec.h"
#include "platform/types/TypeInfo.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// Values a copy may take over as they are: plain values and records held by value, not pointers
// to records or collections (see FieldInfo::Copy).
template <typename V>
constexpr bool COPIES_AS_VALUE =
    std::is_copy_assignable_v<V>&& ValueCodec<V>::KIND != FieldKind::RecordPointer&& ValueCodec<V>::KIND !=
    FieldKind::List&& ValueCodec<V>::KIND != FieldKind::Dictionary&& ValueCodec<V>::KIND !=
    FieldKind::Optional&& ValueCodec<V>::KIND != FieldKind::Observable;

// A field bound to a data member of T.
template <typename T, typename V>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, V T::*member, bool readOnly)
        : FieldInfo(std::move(name), ValueCodec<V>::KIND, typeid(V), readOnly), m_member(member) {}

    bool IsNull(const void* owner) const override { return ValueCodec<V>::IsNull(Member(owner)); }
    Json Write(const void* owner, JsonContext& context) const override {
        return ValueCodec<V>::Write(Member(owner), context);
    }
    void Read(void* owner, const Json& value, JsonContext& context) const override {
        V& member = static_cast<T*>(owner)->*m_member;
        if (!IsReadOnly()) {
            ValueCodec<V>::Read(value, member, context);
        } else if constexpr (ValueCodec<V>::FILLS_IN_PLACE) {
            ValueCodec<V>::Fill(value, member, context);
        }
    }

    bool Copy(const void* from, void* to) const override {
        if constexpr (COPIES_AS_VALUE<V>) {
            if (!IsReadOnly()) {
                static_cast<T*>(to)->*m_member = Member(from);
                return true;
            }
        }
        return false;
    }

private:
    const V& Member(const void* owner) const { return static_cast<const T*>(owner)->*m_member; }

    V T::*m_member;
};

// A field reached through a getter and, unless read-only, a setter. Reading builds the value from
// the getter's current one and hands it to the setter only when it was read without an error.
template <typename T, typename V>
class PropertyField final : public FieldInfo {
public:
    using Getter = std::function<V(const T&)>;
    using Setter = std::function<void(T&, V)>;

    PropertyField(std::string name, Getter getter, Setter setter)
        : FieldInfo(std::move(name), ValueCodec<V>::KIND, typeid(V), !setter),
          m_getter(std::move(getter)),
          m_setter(std::move(setter)) {}

    bool IsNull(const void* owner) const override { return ValueCodec<V>::IsNull(Get(owner)); }
    Json Write(const void* owner, JsonContext& context) const override {
        return ValueCodec<V>::Write(Get(owner), context);
    }
    // A read-only property gives out a copy, so there is nothing to fill in place: it is skipped.
    void Read(void* owner, const Json& value, JsonContext& context) const override {
        if (!m_setter) {
            return;
        }
        T& object = *static_cast<T*>(owner);
        V read = m_getter(object);
        const size_t errors = context.ErrorCount();
        ValueCodec<V>::Read(value, read, context);
        if (context.ErrorCount() == errors) {
            m_setter(object, std::move(read));
        }
    }

    bool Copy(const void* from, void* to) const override {
        if (!m_setter) {
            return true;  // nothing to set, as on reading
        }
        if constexpr (COPIES_AS_VALUE<V>) {
            m_setter(*static_cast<T*>(to), Get(from));
            return true;
        }
        return false;
    }

private:
    V Get(const void* owner) const { return m_getter(*static_cast<const T*>(owner)); }

    Getter m_getter;
    Setter m_setter;
};

// Registers one type: its base, and its fields in the order they are to be written.
//
//   registry.Register<CoinsCurrency>("Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency",
//                                    "Orvel.Core.Modules")
//       .Base<AbstractCurrency>();
//
// A default-constructible, non-abstract T gets a factory on its own.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& type) : m_type(type) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            m_type.SetFactory([] { return std::static_pointer_cast<void>(std::make_shared<T>()); });
        }
    }

    // Values declared as B may hold a T; B must be registered too (before or after T).
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base class");
        m_type.SetBase(typeid(B),
                       [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); });
        return *this;
    }

    // For types without a default constructor, or that must be made another way.
    TypeBuilder& Factory(std::function<std::shared_ptr<T>()> make) {
        m_type.SetFactory([make = std::move(make)]() -> std::shared_ptr<void> { return make(); });
        return *this;
    }

    // A data member, read and written. It may be declared by an unregistered base class C.
    template <typename V, typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, V C::*member) {
        m_type.AddField(
            std::make_unique<MemberField<T, V>>(std::move(name), static_cast<V T::*>(member), false));
        return *this;
    }

    // A data member that is written but never re-assigned on reading: a record, collection or
    // observable it holds is filled in place, anything else is skipped.
    template <typename V, typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& ReadOnlyField(std::string name, V C::*member) {
        m_type.AddField(
            std::make_unique<MemberField<T, V>>(std::move(name), static_cast<V T::*>(member), true));
        return *this;
    }

    // A value reached through member functions or callables: `getter(const T&)` and
    // `setter(T&, value)`.
    template <typename Get, typename Set>
    TypeBuilder& Property(std::string name, Get getter, Set setter) {
        using V = std::decay_t<std::invoke_result_t<Get, const T&>>;
        m_type.AddField(std::make_unique<PropertyField<T, V>>(
            std::move(name), [getter](const T& object) -> V { return std::invoke(getter, object); },
            [setter](T& object, V value) { std::invoke(setter, object, std::move(value)); }));
        return *this;
    }

    // A computed value: written, skipped on reading.
    template <typename Get>
    TypeBuilder& Property(std::string name, Get getter) {
        using V = std::decay_t<std::invoke_result_t<Get, const T&>>;
        m_type.AddField(std::make_unique<PropertyField<T, V>>(
            std::move(name), [getter](const T& object) -> V { return std::invoke(getter, object); },
            nullptr));
        return *this;
    }

    const TypeInfo& Type() const { return m_type; }

private:
    TypeInfo& m_type;
};

template <typename T>
TypeBuilder<T> TypeRegistry::Register(std::string fullName, std::string assembly) {
    static_assert(std::is_class_v<T>, "only classes are registered");
    return TypeBuilder<T>(Add(typeid(T), std::move(fullName), std::move(assembly)));
}

}  // namespace tidora
