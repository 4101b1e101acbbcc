#pragma once

#include <string>
#include <string_view>
#include <typeindex>

#include "platform/types/JsonContext.h"

namespace tidora {

// What a field holds, as far as readers, writers and editors need to know.
enum class FieldKind {
    Bool,
    Int,
    Int64,
    Float,
    Double,
    String,
    Enum,  // stored as its integer
    Vector2,
    Vector2Int,
    Vector3,
    Vector3Int,
    Vector4,
    Quaternion,
    Color,
    Record,         // a registered record held by value
    RecordPointer,  // a registered record held by pointer; its run-time type may be a subclass
    Optional,       // a value that may be absent
    List,
    Dictionary,  // string keys
    Observable,  // an ObservableValue, stored as {"Value": …, "HasValue": …}
};

std::string_view ToString(FieldKind kind);

// One registered member of a type. `owner` always points at an object of the type that declared
// the field (TypeInfo adjusts pointers for inherited fields).
class FieldInfo {
public:
    FieldInfo(std::string name, FieldKind kind, std::type_index valueType, bool readOnly)
        : m_name(std::move(name)), m_kind(kind), m_valueType(valueType), m_readOnly(readOnly) {}
    virtual ~FieldInfo() = default;
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;

    const std::string& Name() const { return m_name; }
    FieldKind Kind() const { return m_kind; }
    std::type_index ValueType() const { return m_valueType; }
    // A read-only member cannot be re-assigned: reading fills an object, list, dictionary or
    // observable it holds in place and skips anything else.
    bool IsReadOnly() const { return m_readOnly; }

    // Null members (an empty pointer or optional) are left out of documents.
    virtual bool IsNull(const void* owner) const = 0;
    virtual Json Write(const void* owner, JsonContext& context) const = 0;
    // Errors go to the context; the member is left as it was where the value could not be read.
    // A read-only member is filled in place when it holds a record, collection or observable,
    // and is skipped otherwise.
    virtual void Read(void* owner, const Json& value, JsonContext& context) const = 0;
    // Copies the value of one owner into another without a document in between (copies of live
    // objects use it). False when the value must go through a document instead: pointers to
    // records and collections, which a copy must not share with its original.
    virtual bool Copy(const void* from, void* to) const = 0;

private:
    std::string m_name;
    FieldKind m_kind;
    std::type_index m_valueType;
    bool m_readOnly;
};

}  // namespace tidora
