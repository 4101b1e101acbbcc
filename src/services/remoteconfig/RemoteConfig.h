#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/remoteconfig/RemoteField.h"

namespace tidora {

// One field of a remote configuration together with its marker: what its current value is as
// JSON text, and how a remote text is parsed into it.
class RemoteFieldBinding {
public:
    virtual ~RemoteFieldBinding() = default;

    virtual const RemoteField& Marker() const = 0;
    // "30", "true", "[{\"level\":0,...}]".
    virtual std::string CurrentJson(const TypeRegistry& registry) const = 0;
    // Parses `text` with the marker and stores the value when it parses and is accepted; the
    // field is untouched otherwise and `reason` says why.
    virtual bool TrySet(std::string_view text, const TypeRegistry& registry, std::string& reason) = 0;
};

// The remote fields of one configuration, in declaration order, bound to that object's members.
// Only valid while the object lives and is not moved.
class RemoteFieldList {
public:
    // For a JSON field: a check of a parsed value before it replaces the field; false refuses it
    // and says why in `reason`.
    template <typename T>
    using Acceptor = std::function<bool(const T& value, std::string& reason)>;

    void Bool(std::string key, bool& field);
    void Int(std::string key, int& field);
    void Float(std::string key, float& field);
    template <typename T>
    void Json(std::string key, T& field, Acceptor<T> accept = nullptr);

    const std::vector<std::unique_ptr<RemoteFieldBinding>>& Bindings() const { return m_bindings; }
    // The first field whose remote key is `key`; null when there is none.
    RemoteFieldBinding* Find(std::string_view key) const;

private:
    std::vector<std::unique_ptr<RemoteFieldBinding>> m_bindings;
};

// The base of every data asset whose fields may take remote values. A subclass lists its marked
// fields (and those of its bases) in `ListRemoteFields`.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // One line per remote field: "<key> - <value as JSON> \n".
    std::string GetConfigJson(const TypeRegistry& registry);
    // Parses `value` with the marker of the field whose remote key is `fieldName` and stores it
    // when it parses. A key no field has, or a value that does not parse or is refused, leaves
    // the asset as it is, with one warning. True when the value was stored.
    bool SetJsonToConfig(std::string_view fieldName, std::string_view value, const TypeRegistry& registry);

    RemoteFieldList RemoteFields() {
        RemoteFieldList list;
        ListRemoteFields(list);
        return list;
    }

protected:
    virtual void ListRemoteFields(RemoteFieldList& fields) = 0;
};

// ---- implementation of the JSON binding ----------------------------------------------------

template <typename T>
class RemoteJsonBinding final : public RemoteFieldBinding {
public:
    RemoteJsonBinding(std::string key, T& field, RemoteFieldList::Acceptor<T> accept)
        : m_marker(std::move(key)), m_field(field), m_accept(std::move(accept)) {}

    const RemoteField& Marker() const override { return m_marker; }
    std::string CurrentJson(const TypeRegistry& registry) const override {
        JsonContext context(registry);
        return WriteJsonValue(m_field, context).dump();
    }
    bool TrySet(std::string_view text, const TypeRegistry& registry, std::string& reason) override {
        T parsed{};
        if (!RemoteJSONField<T>::TryParse(text, parsed, registry, &reason)) {
            return false;
        }
        if (m_accept && !m_accept(parsed, reason)) {
            return false;
        }
        m_field = std::move(parsed);
        return true;
    }

private:
    RemoteJSONField<T> m_marker;
    T& m_field;
    RemoteFieldList::Acceptor<T> m_accept;
};

template <typename T>
void RemoteFieldList::Json(std::string key, T& field, Acceptor<T> accept) {
    m_bindings.push_back(std::make_unique<RemoteJsonBinding<T>>(std::move(key), field, std::move(accept)));
}

}  // namespace tidora
