#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/types/FieldInfo.h"

namespace tidora {

class TypeRegistry;
class TypeInfo;

// A registered field together with the registered type that declares it.
struct FieldRef {
    const FieldInfo* field = nullptr;
    const TypeInfo* declaringType = nullptr;
    explicit operator bool() const { return field != nullptr; }
};

// What the program knows about one registered type: its names, its base, how to make one and
// its fields. Object pointers given to a TypeInfo point at an object whose class is exactly this
// type (the most derived object); pointers are adjusted when a base's fields are used.
class TypeInfo {
public:
    using Factory = std::function<std::shared_ptr<void>()>;
    using Upcast = void* (*)(void*);

    TypeInfo(const TypeRegistry& registry, std::type_index cppType, std::string fullName,
             std::string assembly);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    // "Modules.Core.Modules.Scripts.Model.User.User"
    const std::string& FullName() const { return m_fullName; }
    // "User": the part after the last dot.
    std::string_view ShortName() const;
    // "Orvel.Core.Modules"
    const std::string& Assembly() const { return m_assembly; }
    // "Full.Class.Name, Assembly": the text of a "$type" member.
    std::string QualifiedName() const;
    std::type_index CppType() const { return m_cppType; }

    // The registered base type; null for a root or while the base is not registered yet.
    const TypeInfo* Base() const;
    // This type or one of its bases is `other`.
    bool IsA(const TypeInfo& other) const;
    // Adjusts a pointer to this type into a pointer to `target`; null when `target` is no base.
    void* UpcastTo(const TypeInfo& target, void* object) const;
    const void* UpcastTo(const TypeInfo& target, const void* object) const;

    // Abstract types and types without a default constructor cannot be created.
    bool CanCreate() const { return static_cast<bool>(m_factory); }
    // A new default instance (a pointer to an object of exactly this type), or null.
    std::shared_ptr<void> Create() const { return m_factory ? m_factory() : nullptr; }

    // Fields declared by this type, in declaration order.
    const std::vector<std::unique_ptr<FieldInfo>>& OwnFields() const { return m_fields; }
    // Every field, bases first, each in declaration order. Worked out once all bases are known;
    // types are registered at start, before any document is read or written.
    const std::vector<FieldRef>& AllFields() const;
    // By exact name, looking at this type first and then at its bases; falls back to a
    // case-insensitive match, as documents written elsewhere may differ in case.
    FieldRef FindField(std::string_view name) const;

    // Reads or writes one field by name from or to a JSON value (used by content loading).
    // Unknown names are reported to the context.
    bool ReadField(void* object, std::string_view name, const Json& value, JsonContext& context) const;
    std::optional<Json> WriteField(const void* object, std::string_view name, JsonContext& context) const;
    // Copies one field between two objects of this type: as a value where FieldInfo::Copy can,
    // else through a document (errors go to the context).
    void CopyField(const FieldRef& field, const void* from, void* to, JsonContext& context) const;

    // Registration; see TypeBuilder.
    void SetBase(std::type_index baseType, Upcast toBase);
    void SetFactory(Factory factory) { m_factory = std::move(factory); }
    void AddField(std::unique_ptr<FieldInfo> field);

private:
    const TypeRegistry& m_registry;
    std::type_index m_cppType;
    std::string m_fullName;
    std::string m_assembly;
    std::optional<std::type_index> m_baseType;
    Upcast m_toBase = nullptr;
    mutable const TypeInfo* m_base = nullptr;  // resolved on first use: bases may register later
    Factory m_factory;
    std::vector<std::unique_ptr<FieldInfo>> m_fields;
    std::unordered_map<std::string_view, const FieldInfo*> m_fieldsByName;
    mutable std::vector<FieldRef> m_allFields;
    mutable bool m_allFieldsReady = false;
};

}  // namespace tidora
