/*
 * Converts between JSON and registered types: records member by member through their type
 * information, and numbers, strings and small vectors through helpers. For a record held by
 * pointer, `ResolveCreatedType` picks the class, `ReadNewRecord` creates it and `ReadRecord` fills
 * it, with each field reading its own value. Problems are reported to the shared context and
 * signalled by false or null, so reading can go on and collect further errors. Path scopes opened
 * around each member give those errors their place in the document, and nesting scopes can refuse
 * to go deeper.
 */
#include "platform/types/JsonCodec.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "platform/log/Log.h"

namespace tidora::json_codec {

namespace {

constexpr std::string_view TYPE_MEMBER = "$type";
constexpr std::string_view VALUES_MEMBER = "$values";

void WrongKind(const Json& in, std::string_view expected, JsonContext& context) {
    context.Error(fmt::format("expected {}, found {}", expected, DescribeJsonKind(in)));
}

// Strips plain spaces only. The result views the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// The class part of "Full.Class.Name, Assembly". Generic names carry commas inside brackets
// ("List`1[[Item, Orvel.Core.Modules]], mscorlib"), so only a comma outside them ends the name.
std::string_view ClassNameOf(std::string_view qualified) {
    // Depth counts open brackets. In the example above the first comma is met at depth 2 and
    // passed over, the one before mscorlib at depth 0, so the result is "List`1[[Item,
    // Orvel.Core.Modules]]".
    int depth = 0;
    for (size_t i = 0; i < qualified.size(); ++i) {
        const char c = qualified[i];
        if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if (c == ',' && depth == 0) {
            return Trim(qualified.substr(0, i));
        }
    }
    return Trim(qualified);
}

// The registered type a "$type" value names; null with an error reported.
const TypeInfo* NamedType(const Json& name, JsonContext& context) {
    JsonContext::PathScope path(context, TYPE_MEMBER);
    if (!name.is_string()) {
        WrongKind(name, "a type name", context);
        return nullptr;
    }
    const std::string& text = name.get_ref<const std::string&>();
    const TypeInfo* type = context.Registry().Find(ClassNameOf(text));
    if (type == nullptr) {
        context.Error(fmt::format("unknown type '{}'", text));
    }
    return type;
}

}  // namespace

// Looks up a C++ type in the context's registry. On null the error has already been reported, so a
// caller only has to stop.
const TypeInfo* RequireType(std::type_index cppType, JsonContext& context) {
    const TypeInfo* type = context.Registry().Find(cppType);
    if (type == nullptr) {
        context.Error(fmt::format("the class {} is not registered", cppType.name()));
    }
    return type;
}

// Adds members to `out` without clearing it. When the nesting scope refuses entry, `out` stays as
// the caller passed it.
void WriteRecord(const TypeInfo& type, const void* object, Json& out, JsonContext& context) {
    JsonContext::NestingScope nesting(context);
    if (!nesting.Entered()) {
        return;
    }
    for (const FieldRef& ref : type.AllFields()) {
        // A field works on the class that declared it, and that part may lie at another address
        // inside a derived object. The pointer must be adjusted before even `IsNull` is asked.
        const void* owner = type.UpcastTo(*ref.declaringType, object);
        if (ref.field->IsNull(owner)) {
            continue;
        }
        JsonContext::PathScope path(context, ref.field->Name());
        out[ref.field->Name()] = ref.field->Write(owner, context);
    }
}

// Walks the members of the document, not the fields of the type, so a field the document leaves
// out keeps its current value. An error in one member does not stop the others from being read.
void ReadRecord(const TypeInfo& type, void* object, const Json& in, JsonContext& context) {
    if (!RequireObject(in, type.ShortName(), context)) {
        return;
    }
    JsonContext::NestingScope nesting(context);
    if (!nesting.Entered()) {
        return;
    }
    for (auto member = in.begin(); member != in.end(); ++member) {
        const std::string& name = member.key();
        if (name == TYPE_MEMBER) {
            const TypeInfo* named = NamedType(member.value(), context);
            // The object already exists, so its class can no longer change: the name must resolve
            // to exactly `type`, and a base or subclass is an error too. A null here was reported
            // by `NamedType` and needs no second message.
            if (named != nullptr && named != &type) {
                JsonContext::PathScope path(context, TYPE_MEMBER);
                context.Error(fmt::format("'{}' cannot be read as a {}", named->FullName(), type.FullName()));
            }
            continue;
        }
        const FieldRef ref = type.FindField(name);
        if (!ref) {
            // Documents from newer builds or other programs may carry more than this build knows.
            JsonContext::PathScope path(context, name);
            // Logged but not added to the context's errors, so an unknown member does not make
            // `ReadNewRecord` discard the object.
            Log::InfoFormat("JSON: {0} has no member '{1}' (at {2}); ignored", type.FullName(), name,
                            context.CurrentPath());
            continue;
        }
        JsonContext::PathScope path(context, name);
        ref.field->Read(type.UpcastTo(*ref.declaringType, object), member.value(), context);
    }
}

// Chooses the class to create for a member declared as `declared`. A "$type" in the document wins
// over `fallback` and must name `declared` or a subclass. The fallback gets no such test here, so
// the caller has to pass a fitting one.
const TypeInfo* ResolveCreatedType(const TypeInfo& declared, const TypeInfo& fallback, const Json& in,
                                   JsonContext& context) {
    const TypeInfo* type = &fallback;
    if (const Json* name = Member(in, TYPE_MEMBER)) {
        type = NamedType(*name, context);
        if (type == nullptr) {
            return nullptr;
        }
        if (!type->IsA(declared)) {
            JsonContext::PathScope path(context, TYPE_MEMBER);
            context.Error(fmt::format("'{}' is not a {}", type->FullName(), declared.FullName()));
            return nullptr;
        }
    }
    // Applies to both a named type and the fallback: a class that cannot be created is reported
    // here, before `ReadNewRecord` tries it.
    if (!type->CanCreate()) {
        context.Error(fmt::format("{} cannot be created; a \"$type\" naming a concrete type is needed",
                                  type->FullName()));
        return nullptr;
    }
    return type;
}

std::shared_ptr<void> ReadNewRecord(const TypeInfo& type, const TypeInfo& declared, const Json& in,
                                    JsonContext& context) {
    // The object is created as its run-time class, then viewed as `declared`, since the caller
    // knows only that type. The two addresses may differ.
    std::shared_ptr<void> created = type.Create();
    void* asDeclared = created ? type.UpcastTo(declared, created.get()) : nullptr;
    if (asDeclared == nullptr) {
        context.Error(fmt::format("{} could not be created as a {}", type.FullName(), declared.FullName()));
        return nullptr;
    }
    // Errors from earlier members may already be in the context, so only growth counts. If it held
    // 2 and holds 3 after the read, something inside this record failed, at whatever depth, and
    // the half-filled object is dropped.
    const size_t errors = context.ErrorCount();
    ReadRecord(type, created.get(), in, context);
    if (context.ErrorCount() != errors) {
        return nullptr;
    }
    // The aliasing constructor: the result points at the `declared` part but shares ownership of
    // the whole object, so the right destructor runs. A plain `shared_ptr<void>` would carry the
    // run-time class's address, which the caller could not adjust.
    return std::shared_ptr<void>(std::move(created), asDeclared);
}

bool ReadBool(const Json& in, bool& out, JsonContext& context) {
    if (!in.is_boolean()) {
        WrongKind(in, "true or false", context);
        return false;
    }
    out = in.get<bool>();
    return true;
}

// Accepts whole numbers in any JSON number form within `min`..`max`, both included. `out` is
// written only on success.
bool ReadInteger(const Json& in, int64_t min, int64_t max, int64_t& out, JsonContext& context) {
    int64_t value = 0;
    // The library's integer test is also true for unsigned values, so those are excluded here and
    // handled below.
    if (in.is_number_integer() && !in.is_number_unsigned()) {
        value = in.get<int64_t>();
    } else if (in.is_number_unsigned()) {
        const uint64_t unsignedValue = in.get<uint64_t>();
        // Compared as unsigned before the cast, because a value above the int64 range would turn
        // negative. With an int's maximum of 2147483647, 3000000000 stops here. This relies on
        // `max` not being negative.
        if (unsignedValue > static_cast<uint64_t>(max)) {
            context.Error(fmt::format("{} is out of range {}..{}", unsignedValue, min, max));
            return false;
        }
        value = static_cast<int64_t>(unsignedValue);
    } else if (in.is_number_float()) {
        // Other writers may put an integer as 3.0; a fraction is not an integer.
        const double number = in.get<double>();
        // The bounds are -2^63 and 2^63. The upper one is excluded because 2^63 itself does not
        // fit an int64, and converting a double that does not fit is undefined. So 3.0 passes as
        // 3, while 3.5 and 1e19 are reported.
        if (!std::isfinite(number) || number != std::trunc(number) || number < -9.2233720368547758e18 ||
            number >= 9.2233720368547758e18) {
            context.Error(fmt::format("{} is not an integer", number));
            return false;
        }
        value = static_cast<int64_t>(number);
    } else {
        WrongKind(in, "an integer", context);
        return false;
    }
    if (value < min || value > max) {
        context.Error(fmt::format("{} is out of range {}..{}", value, min, max));
        return false;
    }
    out = value;
    return true;
}

// JSON numbers cannot express NaN or the infinities, so the three exact, case-sensitive strings
// that `WriteDouble` produces are accepted as well. Other strings are errors, even "1.5".
bool ReadDouble(const Json& in, double& out, JsonContext& context) {
    if (in.is_number()) {
        out = in.get<double>();
        return true;
    }
    if (in.is_string()) {
        const std::string& text = in.get_ref<const std::string&>();
        if (text == "NaN") {
            out = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        if (text == "Infinity") {
            out = std::numeric_limits<double>::infinity();
            return true;
        }
        if (text == "-Infinity") {
            out = -std::numeric_limits<double>::infinity();
            return true;
        }
    }
    WrongKind(in, "a number", context);
    return false;
}

bool ReadFloat(const Json& in, float& out, JsonContext& context) {
    double value = 0;
    if (!ReadDouble(in, value, context)) {
        return false;
    }
    // Only finite values are checked: 1e39 is refused, since no finite float can hold it, but a
    // written "Infinity" or "NaN" passes through to the float.
    if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max()) {
        context.Error(fmt::format("{} is out of the range of a float", value));
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool ReadString(const Json& in, std::string& out, JsonContext& context) {
    if (in.is_null()) {
        // A null string from another writer is the empty one here.
        out.clear();
        return true;
    }
    if (!in.is_string()) {
        WrongKind(in, "a string", context);
        return false;
    }
    out = in.get<std::string>();
    return true;
}

// The counterpart of `ReadDouble`: values without a JSON number form become strings that it turns
// back.
Json WriteDouble(double value) {
    if (std::isnan(value)) {
        return Json("NaN");
    }
    if (std::isinf(value)) {
        return Json(value > 0 ? "Infinity" : "-Infinity");
    }
    return Json(value);
}

Json WriteFloat(float value) {
    // Non-finite floats widen without loss, so they share the strings of `WriteDouble`.
    if (!std::isfinite(value)) {
        return WriteDouble(value);
    }
    // The shortest digits of the float, read back as the double that prints as those digits.
    // (fmt's shortest form, as std::to_chars gives it; the browser's C++ library lacks the latter.)
    char digits[32];
    // `format_to_n` adds no terminator, so one byte is held back for the one `strtod` needs. For
    // 0.1f the digits are "0.1" and the document gets 0.1; widening the float directly would give
    // 0.10000000149011612.
    const auto result = fmt::format_to_n(digits, sizeof(digits) - 1, "{}", value);
    *result.out = '\0';
    return Json(std::strtod(digits, nullptr));
}

// Null means that the member is absent or that `object` is no object at all; a member holding JSON
// null still gives a pointer. The pointer leads into `object`, so it lasts only as long as that
// value is left unchanged.
const Json* Member(const Json& object, std::string_view name) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

bool RequireObject(const Json& in, std::string_view what, JsonContext& context) {
    if (in.is_object()) {
        return true;
    }
    WrongKind(in, fmt::format("an object ({})", what), context);
    return false;
}

// Lists come either as a plain array or wrapped in an object: [1, 2] and {"$values": [1, 2]} give
// the same elements. The pointer leads into `in`.
const Json* ListElements(const Json& in, JsonContext& context) {
    if (in.is_array()) {
        return &in;
    }
    if (const Json* values = Member(in, VALUES_MEMBER); values != nullptr && values->is_array()) {
        return values;
    }
    WrongKind(in, "an array", context);
    return nullptr;
}

Json WriteFloats(std::initializer_list<std::pair<const char*, float>> components) {
    // Starting from an explicit object makes an empty component list come out as {} and not as
    // null.
    Json out = Json::object();
    for (const auto& [name, value] : components) {
        out[name] = WriteFloat(value);
    }
    return out;
}

Json WriteInts(std::initializer_list<std::pair<const char*, int>> components) {
    Json out = Json::object();
    for (const auto& [name, value] : components) {
        out[name] = value;
    }
    return out;
}

// Components missing from the document keep the value their target had. A failure does not undo
// the others: {"x": 1, "y": "a"} sets x, leaves y alone, reports y and returns false.
bool ReadFloats(const Json& in, std::string_view what,
                std::initializer_list<std::pair<const char*, float*>> components, JsonContext& context) {
    if (!RequireObject(in, what, context)) {
        return false;
    }
    bool ok = true;
    for (const auto& [name, target] : components) {
        if (const Json* value = Member(in, name)) {
            JsonContext::PathScope path(context, name);
            // The read stands left of `&&` so that it runs even after an earlier failure. The
            // other way round, later components would be neither read nor reported.
            ok = ReadFloat(*value, *target, context) && ok;
        }
    }
    return ok;
}

bool ReadInts(const Json& in, std::string_view what,
              std::initializer_list<std::pair<const char*, int*>> components, JsonContext& context) {
    if (!RequireObject(in, what, context)) {
        return false;
    }
    bool ok = true;
    for (const auto& [name, target] : components) {
        if (const Json* value = Member(in, name)) {
            JsonContext::PathScope path(context, name);
            int64_t read = 0;
            // Read as 64 bits but limited to the range of an int, so the narrowing that follows
            // cannot change the value. A component out of range is reported and its target kept.
            if (ReadInteger(*value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), read,
                            context)) {
                *target = static_cast<int>(read);
            } else {
                ok = false;
            }
        }
    }
    return ok;
}

}  // namespace tidora::json_codec

namespace tidora {

// The names are string literals, so the returned views stay valid for the whole program. The
// switch has no default, which lets compilers warn when a new kind is not listed.
std::string_view ToString(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "Bool";
        case FieldKind::Int:
            return "Int";
        case FieldKind::Int64:
            return "Int64";
        case FieldKind::Float:
            return "Float";
        case FieldKind::Double:
            return "Double";
        case FieldKind::String:
            return "String";
        case FieldKind::Enum:
            return "Enum";
        case FieldKind::Vector2:
            return "Vector2";
        case FieldKind::Vector2Int:
            return "Vector2Int";
        case FieldKind::Vector3:
            return "Vector3";
        case FieldKind::Vector3Int:
            return "Vector3Int";
        case FieldKind::Vector4:
            return "Vector4";
        case FieldKind::Quaternion:
            return "Quaternion";
        case FieldKind::Color:
            return "Color";
        case FieldKind::Record:
            return "Record";
        case FieldKind::RecordPointer:
            return "RecordPointer";
        case FieldKind::Optional:
            return "Optional";
        case FieldKind::List:
            return "List";
        case FieldKind::Dictionary:
            return "Dictionary";
        case FieldKind::Observable:
            return "Observable";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from a stray
    // integer.
    return "Unknown";
}

}  // namespace tidora
