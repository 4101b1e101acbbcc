#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "platform/types/JsonCodec.h"
#include "platform/types/JsonContext.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// The outcome of reading or writing a document. `error` says what went wrong and where
// ("at $.Items[1].$type: unknown type 'Shop.Gem'"); the caller logs it.
struct JsonResult {
    std::string error;

    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
};

struct JsonWriteResult : JsonResult {
    std::string text;
};

// Stored documents: one registered record as indented JSON text.
//
// Writing puts a "$type" member first in every object whose run-time type differs from the
// declared one, leaves null members out and lists members in registration order, bases first.
// The root record itself carries no "$type".
//
// Reading accepts members in any order and "$type" anywhere in its object, ignores unknown members
// and leaves missing ones at the record's defaults. It never throws: the document is read into a
// fresh default object, which replaces the target only when the whole document was read without
// an error. On an error the target is left exactly as it was.
class JsonDocument {
public:
    // Texts larger than this are refused before parsing rather than risk running out of memory.
    static constexpr size_t MAX_TEXT_BYTES = 64u * 1024u * 1024u;
    // Arrays and objects nested deeper than this are refused.
    static constexpr int MAX_DEPTH = JsonContext::MAX_NESTING;

    template <typename T>
    static JsonWriteResult Write(const T& record, const TypeRegistry& registry) {
        return Write(registry.RuntimeTypeOf(record), MostDerivedAddress(record), typeid(record), registry);
    }

    // T must be default-constructible and assignable; observers of the target's observable
    // values stay subscribed and are told the values read.
    template <typename T>
    static JsonResult Read(std::string_view text, T& record, const TypeRegistry& registry) {
        T fresh{};
        JsonResult result = ReadInto(text, registry.Find<T>(), &fresh, typeid(T), registry);
        if (result) {
            record = std::move(fresh);
        }
        return result;
    }

    // A record held by pointer: the new object has the run-time type of the current one (T when
    // it is empty) and replaces it on success.
    template <typename T>
    static JsonResult Read(std::string_view text, std::shared_ptr<T>& record, const TypeRegistry& registry) {
        const TypeInfo* declared = registry.Find<T>();
        const TypeInfo* type = record ? registry.RuntimeTypeOf(*record) : declared;
        std::shared_ptr<void> created;
        JsonResult result = ReadNew(text, type, declared, typeid(T), created, registry);
        if (result) {
            record = std::static_pointer_cast<T>(std::move(created));
        }
        return result;
    }

    // The same for callers that know a record only by its registered type. `record` points at an
    // object of exactly `type`.
    static JsonWriteResult Write(const TypeInfo& type, const void* record, const TypeRegistry& registry) {
        return Write(&type, record, typeid(void), registry);
    }
    // A new object of `type`, pointed to as its registered base `declared`.
    static JsonResult ReadNew(std::string_view text, const TypeInfo& type, const TypeInfo& declared,
                              std::shared_ptr<void>& created, const TypeRegistry& registry) {
        return ReadNew(text, &type, &declared, typeid(void), created, registry);
    }

    // Parses text under the size and depth limits; for callers that walk the JSON themselves.
    static JsonResult Parse(std::string_view text, Json& out);

private:
    // `type` may be null (an unregistered class, named by `cppType` in the error).
    static JsonWriteResult Write(const TypeInfo* type, const void* record, const std::type_info& cppType,
                                 const TypeRegistry& registry);
    static JsonResult ReadInto(std::string_view text, const TypeInfo* type, void* record,
                               const std::type_info& cppType, const TypeRegistry& registry);
    static JsonResult ReadNew(std::string_view text, const TypeInfo* type, const TypeInfo* declared,
                              const std::type_info& cppType, std::shared_ptr<void>& created,
                              const TypeRegistry& registry);
};

}  // namespace tidora
