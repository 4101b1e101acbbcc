/*
 * Keeps preference values in an ordered map from key to variant and decides what a typed read
 * answers. The typed getters go through Find, which compares the kind held with the kind asked for
 * and returns null on a mismatch, so each getter needs just one test before it falls back. Set,
 * Has, Get and Erase ignore the kind.
 */
#include "platform/storage/PreferenceValues.h"

#include "platform/log/Log.h"

namespace tidora {

std::string_view ToString(PreferenceKind kind) {
    switch (kind) {
        case PreferenceKind::String:
            return "string";
        case PreferenceKind::Int:
            return "int";
        case PreferenceKind::Float:
            return "float";
    }
    return "unknown";
}

PreferenceKind KindOf(const PreferenceValue& value) {
    // Works only while the variant lists its types in the order of the enum: an int value has
    // index 1, which is PreferenceKind::Int.
    return static_cast<PreferenceKind>(value.index());
}

void PreferenceValues::Set(std::string_view key, PreferenceValue value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
    } else {
        // Assigning the whole variant replaces the kind along with the value.
        it->second = std::move(value);
    }
}

std::string PreferenceValues::GetString(std::string_view key, std::string_view fallback) const {
    const PreferenceValue* value = Find(key, PreferenceKind::String);
    return value ? std::get<std::string>(*value) : std::string(fallback);
}

int PreferenceValues::GetInt(std::string_view key, int fallback) const {
    const PreferenceValue* value = Find(key, PreferenceKind::Int);
    return value ? std::get<int>(*value) : fallback;
}

float PreferenceValues::GetFloat(std::string_view key, float fallback) const {
    const PreferenceValue* value = Find(key, PreferenceKind::Float);
    return value ? std::get<float>(*value) : fallback;
}

bool PreferenceValues::Has(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

const PreferenceValue* PreferenceValues::Get(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void PreferenceValues::Erase(std::string_view key) {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        m_values.erase(it);
    }
}

const PreferenceValue* PreferenceValues::Find(std::string_view key, PreferenceKind kind) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return nullptr;
    }
    // Kinds are never converted: after Set(key, 3), GetFloat answers its fallback although Has is
    // true.
    if (KindOf(it->second) != kind) {
        Log::WarningFormat("Preferences key '{0}' holds a {1} value, not a {2}; the fallback is used.", key,
                           ToString(KindOf(it->second)), ToString(kind));
        return nullptr;
    }
    return &it->second;
}

}  // namespace tidora
