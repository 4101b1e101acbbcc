/*
 * Reads and writes a configuration's fields through their remote keys. Each call asks the object
 * for a new RemoteFieldList, whose bindings refer straight to the object's members, so a
 * successful TrySet changes the configuration itself. A value that fails leaves the field alone
 * and ends in a warning with the reason.
 */
#include "services/remoteconfig/RemoteConfig.h"

#include "platform/log/Log.h"

namespace tidora {

namespace {

// Remote texts are shown in warnings, cut so that a large value cannot flood the log.
std::string Shown(std::string_view text) {
    // Counted in chars, without the dots: a text of 200 is shown as its first 160 plus "...".
    constexpr size_t LIMIT = 160;
    return text.size() <= LIMIT ? std::string(text) : std::string(text.substr(0, LIMIT)) + "...";
}

// Serves the bool, int and float fields, whose markers parse without a type registry.
template <typename MarkerType, typename V>
class RemoteValueBinding final : public RemoteFieldBinding {
public:
    RemoteValueBinding(std::string key, V& field, const char* kind)
        : m_marker(std::move(key)), m_field(field), m_kind(kind) {}

    const RemoteField& Marker() const override { return m_marker; }
    std::string CurrentJson(const TypeRegistry& registry) const override {
        JsonContext context(registry);
        return WriteJsonValue(m_field, context).dump();
    }
    bool TrySet(std::string_view text, const TypeRegistry&, std::string& reason) override {
        // Parsing straight into the live field is fine because these parsers assign only after the
        // whole text has been accepted.
        if (!MarkerType::TryParse(text, m_field)) {
            reason = std::string("it is not ") + m_kind;
            return false;
        }
        return true;
    }

private:
    MarkerType m_marker;
    V& m_field;
    // Not owned: the callers pass string literals, which outlive the binding.
    const char* m_kind;
};

}  // namespace

void RemoteFieldList::Bool(std::string key, bool& field) {
    m_bindings.push_back(
        std::make_unique<RemoteValueBinding<RemoteBoolField, bool>>(std::move(key), field, "a boolean"));
}

void RemoteFieldList::Int(std::string key, int& field) {
    m_bindings.push_back(
        std::make_unique<RemoteValueBinding<RemoteIntField, int>>(std::move(key), field, "a 32-bit integer"));
}

void RemoteFieldList::Float(std::string key, float& field) {
    m_bindings.push_back(std::make_unique<RemoteValueBinding<RemoteFloatField, float>>(
        std::move(key), field, "a 32-bit float in the invariant style"));
}

RemoteFieldBinding* RemoteFieldList::Find(std::string_view key) const {
    // With a repeated key the earliest binding wins, and later ones can't be reached by key.
    for (const auto& binding : m_bindings) {
        if (binding->Marker().Name() == key) {
            return binding.get();
        }
    }
    return nullptr;
}

std::string RemoteConfig::GetConfigJson(const TypeRegistry& registry) {
    std::string text;
    const RemoteFieldList fields = RemoteFields();
    for (const auto& binding : fields.Bindings()) {
        // A RateUsConfig with its initial value gives "rate_us_show_after_level - 2 \n".
        text += binding->Marker().Name() + " - " + binding->CurrentJson(registry) + " \n";
    }
    return text;
}

bool RemoteConfig::SetJsonToConfig(std::string_view fieldName, std::string_view value,
                                   const TypeRegistry& registry) {
    // The list owns the bindings, so it has to outlive the pointer that Find returns.
    const RemoteFieldList fields = RemoteFields();
    RemoteFieldBinding* binding = fields.Find(fieldName);
    if (binding == nullptr) {
        Log::WarningFormat("Remote config: no field has the remote key '{0}'; the value is ignored",
                           fieldName);
        return false;
    }
    std::string reason;
    if (!binding->TrySet(value, registry, reason)) {
        Log::WarningFormat("Remote config: the value '{0}' for '{1}' is not taken ({2}); the field keeps {3}",
                           Shown(value), fieldName, reason, Shown(binding->CurrentJson(registry)));
        return false;
    }
    return true;
}

}  // namespace tidora
