/*
 * Describes one registered type and gives access to its fields through untyped object pointers.
 * Bases are linked by C++ type and looked up in the registry on use, so a type may be registered
 * before its base. Field access finds a FieldRef along the base chain, moves the object pointer to
 * the declaring type with UpcastTo, and then calls the field. The base link and the flat field
 * list are caches filled by const methods, and SetBase and AddField reset them.
 */
#include "platform/types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal is given no end for `b` and would read past
    // a shorter one. The casts matter as std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

TypeInfo::TypeInfo(const TypeRegistry& registry, std::type_index cppType, std::string fullName,
                   std::string assembly)
    : m_registry(registry),
      m_cppType(cppType),
      m_fullName(std::move(fullName)),
      m_assembly(std::move(assembly)) {}

std::string_view TypeInfo::ShortName() const {
    // The result is a view into m_fullName and lives only as long as this TypeInfo. A name without
    // a dot is returned whole.
    const std::string_view name = m_fullName;
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

std::string TypeInfo::QualifiedName() const {
    return m_assembly.empty() ? m_fullName : fmt::format("{}, {}", m_fullName, m_assembly);
}

const TypeInfo* TypeInfo::Base() const {
    // A failed lookup is not remembered: while the base is unregistered the pointer stays null and
    // the next call asks the registry again.
    if (m_base == nullptr && m_baseType) {
        m_base = m_registry.Find(*m_baseType);
    }
    return m_base;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
        // Types are compared by address, so `other` has to be the registry's own instance.
        if (type == &other) {
            return true;
        }
    }
    return false;
}

// Climbs one base at a time, because each m_toBase expects a pointer to exactly its own type. If a
// base lies 16 bytes into the object, 0x100 becomes 0x110 on that step, and the next step starts
// from there.
void* TypeInfo::UpcastTo(const TypeInfo& target, void* object) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
        if (type == &target) {
            return object;
        }
        if (type->m_toBase == nullptr) {
            return nullptr;
        }
        object = type->m_toBase(object);
    }
    return nullptr;
}

const void* TypeInfo::UpcastTo(const TypeInfo& target, const void* object) const {
    // The const_cast only lets both overloads share one walk, which computes addresses and does
    // not write to the object.
    return UpcastTo(target, const_cast<void*>(object));
}

const std::vector<FieldRef>& TypeInfo::AllFields() const {
    if (m_allFieldsReady) {
        return m_allFields;
    }
    std::vector<const TypeInfo*> chain;
    bool chainComplete = true;
    for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
        chain.push_back(type);
        // Turns false when a type names a base that the registry does not know yet.
        chainComplete = chainComplete && (!type->m_baseType || type->Base() != nullptr);
    }
    // An earlier call with an incomplete chain may have left a partial list behind.
    m_allFields.clear();
    // The chain runs from this type up to its root, so walking it backwards puts bases first. A
    // base with A and B under a type with B and C gives A, the subclass's B, then C.
    for (auto type = chain.rbegin(); type != chain.rend(); ++type) {
        for (const auto& field : (*type)->m_fields) {
            // A subclass that registers a field of its base's name replaces it in the base's place
            // (a read-only value the subclass makes writable, say).
            const auto same = std::find_if(m_allFields.begin(), m_allFields.end(), [&](const FieldRef& ref) {
                return ref.field->Name() == field->Name();
            });
            if (same != m_allFields.end()) {
                *same = FieldRef{field.get(), *type};
            } else {
                m_allFields.push_back(FieldRef{field.get(), *type});
            }
        }
    }
    // Until every base is registered the list may still grow, so it is only kept once complete.
    m_allFieldsReady = chainComplete;
    return m_allFields;
}

FieldRef TypeInfo::FindField(std::string_view name) const {
    // The whole chain is searched for the exact name before case is ignored. If this type has
    // "value" and its base "Value", then "Value" finds the base's field, while "VALUE" finds this
    // type's.
    for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
        const auto found = type->m_fieldsByName.find(name);
        if (found != type->m_fieldsByName.end()) {
            return FieldRef{found->second, type};
        }
    }
    for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
        for (const auto& field : type->m_fields) {
            if (EqualsIgnoringCase(field->Name(), name)) {
                return FieldRef{field.get(), type};
            }
        }
    }
    return FieldRef{};
}

bool TypeInfo::ReadField(void* object, std::string_view name, const Json& value, JsonContext& context) const {
    const FieldRef ref = FindField(name);
    // Opened before the check so that the error for an unknown member carries its name in the
    // path.
    JsonContext::PathScope path(context, name);
    if (!ref) {
        context.Error(fmt::format("{} has no member '{}'", m_fullName, name));
        return false;
    }
    // Comparing counts makes the result depend on this field alone, whatever errors the context
    // already held.
    const size_t errorsBefore = context.ErrorCount();
    ref.field->Read(UpcastTo(*ref.declaringType, object), value, context);
    return context.ErrorCount() == errorsBefore;
}

std::optional<Json> TypeInfo::WriteField(const void* object, std::string_view name,
                                         JsonContext& context) const {
    const FieldRef ref = FindField(name);
    JsonContext::PathScope path(context, name);
    if (!ref) {
        context.Error(fmt::format("{} has no member '{}'", m_fullName, name));
        return std::nullopt;
    }
    // An empty optional means only an unknown name. Errors met while writing the value show up in
    // the context alone.
    return ref.field->Write(UpcastTo(*ref.declaringType, object), context);
}

void TypeInfo::CopyField(const FieldRef& field, const void* from, void* to, JsonContext& context) const {
    const void* source = UpcastTo(*field.declaringType, from);
    void* target = UpcastTo(*field.declaringType, to);
    // True also covers a property without a setter, where nothing is copied. False sends the value
    // through JSON below, which fills the target by the same rules as reading a document.
    if (field.field->Copy(source, target)) {
        return;
    }
    JsonContext::PathScope path(context, field.field->Name());
    field.field->Read(target, field.field->Write(source, context), context);
}

void TypeInfo::SetBase(std::type_index baseType, Upcast toBase) {
    m_baseType = baseType;
    m_toBase = toBase;
    // Forgets a base resolved earlier, which would otherwise keep Base() from looking up the new
    // one.
    m_base = nullptr;
    m_allFieldsReady = false;
}

void TypeInfo::AddField(std::unique_ptr<FieldInfo> field) {
    // Only this type's own names count as duplicates; a field named like one of a base is accepted
    // and overrides it in AllFields.
    if (m_fieldsByName.count(field->Name()) != 0) {
        Log::ErrorFormat("Type {0} registers the field '{1}' twice; the second is ignored", m_fullName,
                         field->Name());
        return;
    }
    // Must come before the move, which leaves `field` null. The map holds a plain pointer to the
    // field that m_fields owns.
    m_fieldsByName.emplace(field->Name(), field.get());
    m_fields.push_back(std::move(field));
    // Resets this type's list only; lists already kept by derived types do not change, so
    // registration has to be finished before they are used.
    m_allFieldsReady = false;
}

}  // namespace tidora
