#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/reactive/Observable.h"
#include "platform/types/FieldInfo.h"
#include "platform/types/JsonContext.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// How one C++ value type is written to and read from JSON. Each codec has:
//   KIND                 the field kind it stands for
//   FILLS_IN_PLACE       whether a read-only member of this type is filled on reading
//   IsNull(value)        null members are left out of documents
//   Write(value, ctx)    the JSON value
//   Read(json, value, ctx)   reads into `value`; on an error it reports to `ctx` and leaves `value` as it was
//   Fill(json, value, ctx)   (FILLS_IN_PLACE only) reads into the object a read-only member holds
// The primary template is the registered record held by value.
template <typename T>
struct ValueCodec;

// The non-template parts, shared by every instantiation.
namespace json_codec {

// The registered type of a C++ class, or null with an error reported.
const TypeInfo* RequireType(std::type_index cppType, JsonContext& context);
// Writes the members of `object` (of exactly `type`) into the JSON object `out`, bases first.
void WriteRecord(const TypeInfo& type, const void* object, Json& out, JsonContext& context);
// Reads the members of `in` into `object` (of exactly `type`). Missing members keep their values,
// unknown ones are ignored; a "$type" must name `type` itself.
void ReadRecord(const TypeInfo& type, void* object, const Json& in, JsonContext& context);
// The type a record value asks for: the one its "$type" names, else `fallback`. Null (with an
// error reported) for a name that is unknown or not a `declared`, or for a type that cannot be created.
const TypeInfo* ResolveCreatedType(const TypeInfo& declared, const TypeInfo& fallback, const Json& in,
                                   JsonContext& context);
// A new object of `type`, read from `in`, as a pointer to its `declared` base; null on an error.
std::shared_ptr<void> ReadNewRecord(const TypeInfo& type, const TypeInfo& declared, const Json& in,
                                    JsonContext& context);

bool ReadBool(const Json& in, bool& out, JsonContext& context);
bool ReadInteger(const Json& in, int64_t min, int64_t max, int64_t& out, JsonContext& context);
bool ReadDouble(const Json& in, double& out, JsonContext& context);
bool ReadFloat(const Json& in, float& out, JsonContext& context);
bool ReadString(const Json& in, std::string& out, JsonContext& context);
// Non-finite numbers are written as "NaN", "Infinity" and "-Infinity", which read back.
Json WriteDouble(double value);
// The shortest decimal that reads back as the same float ("0.1", not "0.10000000149011612").
Json WriteFloat(float value);
// For a member of an object value: its JSON value, or null when absent.
const Json* Member(const Json& object, std::string_view name);
bool RequireObject(const Json& in, std::string_view what, JsonContext& context);
// A list may come wrapped as {"$type": …, "$values": [...]} when its declared type was abstract.
const Json* ListElements(const Json& in, JsonContext& context);

}  // namespace json_codec

template <typename T>
Json WriteJsonValue(const T& value, JsonContext& context) {
    return ValueCodec<T>::Write(value, context);
}

template <typename T>
void ReadJsonValue(const Json& in, T& value, JsonContext& context) {
    ValueCodec<T>::Read(in, value, context);
}

// ---- records ------------------------------------------------------------------------------

template <typename T>
struct ValueCodec {
    static_assert(std::is_class_v<T>, "this value type has no JSON codec");

    static constexpr FieldKind KIND = FieldKind::Record;
    static constexpr bool FILLS_IN_PLACE = true;

    static bool IsNull(const T&) { return false; }
    static Json Write(const T& value, JsonContext& context) {
        Json out = Json::object();
        if (const TypeInfo* type = json_codec::RequireType(typeid(T), context)) {
            json_codec::WriteRecord(*type, &value, out, context);
        }
        return out;
    }
    // A null record (another writer's empty reference) leaves the value as it is.
    static void Read(const Json& in, T& value, JsonContext& context) {
        if (in.is_null()) {
            return;
        }
        if (const TypeInfo* type = json_codec::RequireType(typeid(T), context)) {
            json_codec::ReadRecord(*type, &value, in, context);
        }
    }
    static void Fill(const Json& in, T& value, JsonContext& context) { Read(in, value, context); }
};

// A record by pointer: its run-time class may be a registered subclass of T, named by "$type".
template <typename T>
struct ValueCodec<std::shared_ptr<T>> {
    static constexpr FieldKind KIND = FieldKind::RecordPointer;
    static constexpr bool FILLS_IN_PLACE = true;

    static bool IsNull(const std::shared_ptr<T>& value) { return value == nullptr; }
    static Json Write(const std::shared_ptr<T>& value, JsonContext& context) {
        if (!value) {
            return Json(nullptr);
        }
        const T& object = *value;
        const TypeInfo* declared = json_codec::RequireType(typeid(T), context);
        const TypeInfo* runtime = json_codec::RequireType(typeid(object), context);
        if (declared == nullptr || runtime == nullptr) {
            return Json(nullptr);
        }
        if (!runtime->IsA(*declared)) {
            context.Error(runtime->FullName() + " is not registered as a " + declared->FullName());
            return Json(nullptr);
        }
        Json out = Json::object();
        if (runtime != declared) {
            out["$type"] = runtime->QualifiedName();
        }
        json_codec::WriteRecord(*runtime, MostDerivedAddress(object), out, context);
        return out;
    }
    // A new object replaces the old one; without a "$type" it keeps the old one's class.
    static void Read(const Json& in, std::shared_ptr<T>& value, JsonContext& context) {
        if (in.is_null()) {
            value.reset();
            return;
        }
        const TypeInfo* declared = json_codec::RequireType(typeid(T), context);
        if (declared == nullptr || !json_codec::RequireObject(in, declared->ShortName(), context)) {
            return;
        }
        const TypeInfo* fallback = declared;
        if (value) {
            const T& current = *value;
            fallback = json_codec::RequireType(typeid(current), context);
        }
        if (fallback == nullptr) {
            return;
        }
        const TypeInfo* type = json_codec::ResolveCreatedType(*declared, *fallback, in, context);
        if (type == nullptr) {
            return;
        }
        if (std::shared_ptr<void> created = json_codec::ReadNewRecord(*type, *declared, in, context)) {
            value = std::static_pointer_cast<T>(created);
        }
    }
    // A read-only pointer keeps its object and has it filled; an empty one stays empty.
    static void Fill(const Json& in, std::shared_ptr<T>& value, JsonContext& context) {
        if (!value || in.is_null()) {
            return;
        }
        T& object = *value;
        if (const TypeInfo* runtime = json_codec::RequireType(typeid(object), context)) {
            json_codec::ReadRecord(*runtime, MostDerivedAddress(object), in, context);
        }
    }
};

// ---- scalars ------------------------------------------------------------------------------

template <>
struct ValueCodec<bool> {
    static constexpr FieldKind KIND = FieldKind::Bool;
    static constexpr bool FILLS_IN_PLACE = false;
    static bool IsNull(bool) { return false; }
    static Json Write(bool value, JsonContext&) { return Json(value); }
    static void Read(const Json& in, bool& value, JsonContext& context) {
        json_codec::ReadBool(in, value, context);
    }
};

template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct ValueCodec<T> {
    static_assert(sizeof(T) <= 4 || std::is_signed_v<T>, "unsigned 64-bit members are not supported");

    static constexpr FieldKind KIND = sizeof(T) <= 4 ? FieldKind::Int : FieldKind::Int64;
    static constexpr bool FILLS_IN_PLACE = false;
    static bool IsNull(T) { return false; }
    static Json Write(T value, JsonContext&) { return Json(value); }
    static void Read(const Json& in, T& value, JsonContext& context) {
        int64_t read = 0;
        if (json_codec::ReadInteger(in, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), read,
                                    context)) {
            value = static_cast<T>(read);
        }
    }
};

template <>
struct ValueCodec<float> {
    static constexpr FieldKind KIND = FieldKind::Float;
    static constexpr bool FILLS_IN_PLACE = false;
    static bool IsNull(float) { return false; }
    static Json Write(float value, JsonContext&) { return json_codec::WriteFloat(value); }
    static void Read(const Json& in, float& value, JsonContext& context) {
        json_codec::ReadFloat(in, value, context);
    }
};

template <>
struct ValueCodec<double> {
    static constexpr FieldKind KIND = FieldKind::Double;
    static constexpr bool FILLS_IN_PLACE = false;
    static bool IsNull(double) { return false; }
    static Json Write(double value, JsonContext&) { return json_codec::WriteDouble(value); }
    static void Read(const Json& in, double& value, JsonContext& context) {
        json_codec::ReadDouble(in, value, context);
    }
};

template <>
struct ValueCodec<std::string> {
    static constexpr FieldKind KIND = FieldKind::String;
    static constexpr bool FILLS_IN_PLACE = false;
    static bool IsNull(const std::string&) { return false; }
    static Json Write(const std::string& value, JsonContext&) { return Json(value); }
    static void Read(const Json& in, std::string& value, JsonContext& context) {
        json_codec::ReadString(in, value, context);
    }
};

// Enumerations are stored as their integer.
template <typename T>
requires std::is_enum_v<T>
struct ValueCodec<T> {
    using Underlying = std::underlying_type_t<T>;
    static constexpr FieldKind KIND = FieldKind::Enum;
    static constexpr bool FILLS_IN_PLACE = false;
    static bool IsNull(T) { return false; }
    static Json Write(T value, JsonContext&) { return Json(static_cast<Underlying>(value)); }
    static void Read(const Json& in, T& value, JsonContext& context) {
        Underlying number = static_cast<Underlying>(value);
        const size_t errors = context.ErrorCount();
        ValueCodec<Underlying>::Read(in, number, context);
        if (context.ErrorCount() == errors) {
            value = static_cast<T>(number);
        }
    }
};

// ---- math values: objects with one member per component -----------------------------------

namespace json_codec {

Json WriteFloats(std::initializer_list<std::pair<const char*, float>> components);
Json WriteInts(std::initializer_list<std::pair<const char*, int>> components);
// Missing components keep their values; false (nothing to keep) on an error.
bool ReadFloats(const Json& in, std::string_view what,
                std::initializer_list<std::pair<const char*, float*>> components, JsonContext& context);
bool ReadInts(const Json& in, std::string_view what,
              std::initializer_list<std::pair<const char*, int*>> components, JsonContext& context);

}  // namespace json_codec

template <typename T, FieldKind K>
struct MathCodecBase {
    static constexpr FieldKind KIND = K;
    static constexpr bool FILLS_IN_PLACE = false;
    static bool IsNull(const T&) { return false; }
};

template <>
struct ValueCodec<Vector2> : MathCodecBase<Vector2, FieldKind::Vector2> {
    static Json Write(const Vector2& v, JsonContext&) {
        return json_codec::WriteFloats({{"x", v.x}, {"y", v.y}});
    }
    static void Read(const Json& in, Vector2& v, JsonContext& context) {
        Vector2 read = v;
        if (json_codec::ReadFloats(in, "Vector2", {{"x", &read.x}, {"y", &read.y}}, context)) {
            v = read;
        }
    }
};

template <>
struct ValueCodec<Vector2Int> : MathCodecBase<Vector2Int, FieldKind::Vector2Int> {
    static Json Write(const Vector2Int& v, JsonContext&) {
        return json_codec::WriteInts({{"x", v.x}, {"y", v.y}});
    }
    static void Read(const Json& in, Vector2Int& v, JsonContext& context) {
        Vector2Int read = v;
        if (json_codec::ReadInts(in, "Vector2Int", {{"x", &read.x}, {"y", &read.y}}, context)) {
            v = read;
        }
    }
};

template <>
struct ValueCodec<Vector3> : MathCodecBase<Vector3, FieldKind::Vector3> {
    static Json Write(const Vector3& v, JsonContext&) {
        return json_codec::WriteFloats({{"x", v.x}, {"y", v.y}, {"z", v.z}});
    }
    static void Read(const Json& in, Vector3& v, JsonContext& context) {
        Vector3 read = v;
        if (json_codec::ReadFloats(in, "Vector3", {{"x", &read.x}, {"y", &read.y}, {"z", &read.z}},
                                   context)) {
            v = read;
        }
    }
};

template <>
struct ValueCodec<Vector3Int> : MathCodecBase<Vector3Int, FieldKind::Vector3Int> {
    static Json Write(const Vector3Int& v, JsonContext&) {
        return json_codec::WriteInts({{"x", v.x}, {"y", v.y}, {"z", v.z}});
    }
    static void Read(const Json& in, Vector3Int& v, JsonContext& context) {
        Vector3Int read = v;
        if (json_codec::ReadInts(in, "Vector3Int", {{"x", &read.x}, {"y", &read.y}, {"z", &read.z}},
                                 context)) {
            v = read;
        }
    }
};

template <>
struct ValueCodec<Vector4> : MathCodecBase<Vector4, FieldKind::Vector4> {
    static Json Write(const Vector4& v, JsonContext&) {
        return json_codec::WriteFloats({{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
    }
    static void Read(const Json& in, Vector4& v, JsonContext& context) {
        Vector4 read = v;
        if (json_codec::ReadFloats(
                in, "Vector4", {{"x", &read.x}, {"y", &read.y}, {"z", &read.z}, {"w", &read.w}}, context)) {
            v = read;
        }
    }
};

template <>
struct ValueCodec<Quaternion> : MathCodecBase<Quaternion, FieldKind::Quaternion> {
    static Json Write(const Quaternion& q, JsonContext&) {
        return json_codec::WriteFloats({{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}});
    }
    static void Read(const Json& in, Quaternion& q, JsonContext& context) {
        Quaternion read = q;
        if (json_codec::ReadFloats(in, "Quaternion",
                                   {{"x", &read.x}, {"y", &read.y}, {"z", &read.z}, {"w", &read.w}},
                                   context)) {
            q = read;
        }
    }
};

template <>
struct ValueCodec<Color> : MathCodecBase<Color, FieldKind::Color> {
    static Json Write(const Color& c, JsonContext&) {
        return json_codec::WriteFloats({{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
    }
    static void Read(const Json& in, Color& c, JsonContext& context) {
        Color read = c;
        if (json_codec::ReadFloats(
                in, "Color", {{"r", &read.r}, {"g", &read.g}, {"b", &read.b}, {"a", &read.a}}, context)) {
            c = read;
        }
    }
};

// ---- wrappers and collections -------------------------------------------------------------

// An optional value: absent is null, and null members are left out.
template <typename V>
struct ValueCodec<std::optional<V>> {
    static constexpr FieldKind KIND = FieldKind::Optional;
    static constexpr bool FILLS_IN_PLACE = false;
    static bool IsNull(const std::optional<V>& value) { return !value.has_value(); }
    static Json Write(const std::optional<V>& value, JsonContext& context) {
        return value ? WriteJsonValue(*value, context) : Json(nullptr);
    }
    static void Read(const Json& in, std::optional<V>& value, JsonContext& context) {
        if (in.is_null()) {
            value.reset();
            return;
        }
        V read = value.value_or(V{});
        const size_t errors = context.ErrorCount();
        ReadJsonValue(in, read, context);
        if (context.ErrorCount() == errors) {
            value = std::move(read);
        }
    }
};

// Lists are read whole into a new list, so that a bad element leaves the old one as it was and a
// read-only list is replaced in content rather than appended to.
template <typename V>
struct ValueCodec<std::vector<V>> {
    static constexpr FieldKind KIND = FieldKind::List;
    static constexpr bool FILLS_IN_PLACE = true;
    static bool IsNull(const std::vector<V>&) { return false; }
    static Json Write(const std::vector<V>& list, JsonContext& context) {
        Json out = Json::array();
        for (size_t i = 0; i < list.size(); ++i) {
            JsonContext::PathScope path(context, i);
            out.push_back(WriteJsonValue(static_cast<const V&>(list[i]), context));
        }
        return out;
    }
    static void Read(const Json& in, std::vector<V>& list, JsonContext& context) {
        const Json* elements = json_codec::ListElements(in, context);
        if (elements == nullptr) {
            return;
        }
        std::vector<V> read;
        read.reserve(elements->size());
        const size_t errors = context.ErrorCount();
        for (size_t i = 0; i < elements->size(); ++i) {
            JsonContext::PathScope path(context, i);
            V element{};
            ReadJsonValue((*elements)[i], element, context);
            read.push_back(std::move(element));
        }
        if (context.ErrorCount() == errors) {
            list = std::move(read);
        }
    }
    static void Fill(const Json& in, std::vector<V>& list, JsonContext& context) { Read(in, list, context); }
};

// Dictionaries with string keys are JSON objects.
template <typename V, typename Compare>
struct ValueCodec<std::map<std::string, V, Compare>> {
    using Map = std::map<std::string, V, Compare>;
    static constexpr FieldKind KIND = FieldKind::Dictionary;
    static constexpr bool FILLS_IN_PLACE = true;
    static bool IsNull(const Map&) { return false; }
    static Json Write(const Map& map, JsonContext& context) {
        Json out = Json::object();
        for (const auto& [key, value] : map) {
            JsonContext::PathScope path(context, key);
            out[key] = WriteJsonValue(value, context);
        }
        return out;
    }
    static void Read(const Json& in, Map& map, JsonContext& context) {
        if (!json_codec::RequireObject(in, "dictionary", context)) {
            return;
        }
        Map read;
        const size_t errors = context.ErrorCount();
        for (auto it = in.begin(); it != in.end(); ++it) {
            if (it.key() == "$type") {
                continue;  // other writers may name the dictionary's own class
            }
            JsonContext::PathScope path(context, it.key());
            V value{};
            ReadJsonValue(it.value(), value, context);
            read.insert_or_assign(it.key(), std::move(value));
        }
        if (context.ErrorCount() == errors) {
            map = std::move(read);
        }
    }
    static void Fill(const Json& in, Map& map, JsonContext& context) { Read(in, map, context); }
};

// {"Value": …, "HasValue": true}. An observable that never had a value writes its default value
// and "HasValue": false. On reading only "Value" counts, and it is set on the existing observable
// so that its subscribers hear of it.
template <typename V>
struct ValueCodec<ObservableValue<V>> {
    static constexpr FieldKind KIND = FieldKind::Observable;
    static constexpr bool FILLS_IN_PLACE = true;
    static bool IsNull(const ObservableValue<V>&) { return false; }
    static Json Write(const ObservableValue<V>& observable, JsonContext& context) {
        Json out = Json::object();
        {
            JsonContext::PathScope path(context, "Value");
            out["Value"] = WriteJsonValue(observable.Value(), context);
        }
        out["HasValue"] = observable.HasValue();
        return out;
    }
    static void Read(const Json& in, ObservableValue<V>& observable, JsonContext& context) {
        if (!json_codec::RequireObject(in, "observable value", context)) {
            return;
        }
        const Json* value = json_codec::Member(in, "Value");
        if (value == nullptr) {
            return;
        }
        JsonContext::PathScope path(context, "Value");
        V read = observable.Value();
        const size_t errors = context.ErrorCount();
        ReadJsonValue(*value, read, context);
        if (context.ErrorCount() == errors) {
            observable.SetValue(read);
        }
    }
    static void Fill(const Json& in, ObservableValue<V>& observable, JsonContext& context) {
        Read(in, observable, context);
    }
};

}  // namespace tidora
