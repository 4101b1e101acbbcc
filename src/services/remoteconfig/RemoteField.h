#pragma once

#include <string>
#include <string_view>

#include "platform/types/JsonCodec.h"
#include "platform/types/JsonContext.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// A remote key and how its text becomes a field's value. Each marker answers whether the text
// parses and, only when it does, the converted value; a failed parse leaves the out-value as it
// was. Markers never log: the caller decides what a failure means.
class RemoteField {
public:
    explicit RemoteField(std::string name) : m_name(std::move(name)) {}
    virtual ~RemoteField() = default;

    // The remote key ("interstitial_timeout").
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
};

// "true" or "false" in any letter case, blanks around ignored; nothing else ("1" does not parse).
class RemoteBoolField : public RemoteField {
public:
    using RemoteField::RemoteField;
    static bool TryParse(std::string_view text, bool& value);
};

// A 32-bit integer: an optional sign and decimal digits, blanks around ignored.
class RemoteIntField : public RemoteField {
public:
    using RemoteField::RemoteField;
    static bool TryParse(std::string_view text, int& value);
};

// A finite 32-bit float in the invariant number style: an optional sign, digits with an optional
// decimal point, an optional exponent, blanks around ignored. A comma is never a separator, so
// "1,5" does not parse; neither does a value beyond the float range.
class RemoteFloatField : public RemoteField {
public:
    using RemoteField::RemoteField;
    static bool TryParse(std::string_view text, float& value);
};

namespace remote_field {
// Parses without exceptions; false (with the reason) for empty, blank or malformed text.
bool ParseJsonText(std::string_view text, Json& json, std::string* error);
}  // namespace remote_field

// JSON text read as a T with the registry's codecs. Empty, blank or malformed text fails, as does
// JSON that is not a T. `error` (when given) says why it failed.
template <typename T>
class RemoteJSONField : public RemoteField {
public:
    using RemoteField::RemoteField;

    static bool TryParse(std::string_view text, T& value, const TypeRegistry& registry,
                         std::string* error = nullptr) {
        Json json;
        if (!remote_field::ParseJsonText(text, json, error)) {
            return false;
        }
        T read{};
        JsonContext context(registry);
        ReadJsonValue(json, read, context);
        if (context.HasErrors()) {
            if (error) {
                const JsonError& first = context.Errors().front();
                *error = "at " + first.path + ": " + first.message;
            }
            return false;
        }
        value = std::move(read);
        return true;
    }
};

}  // namespace tidora
