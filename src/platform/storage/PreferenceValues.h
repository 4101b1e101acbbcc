#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace tidora {

// The kinds a preferences key can hold. The numbers are stored in the preferences file.
enum class PreferenceKind { String = 0, Int = 1, Float = 2 };

// Alternative index == PreferenceKind.
using PreferenceValue = std::variant<std::string, int, float>;

std::string_view ToString(PreferenceKind kind);
PreferenceKind KindOf(const PreferenceValue& value);

// The values of a preferences store held in memory, with the rule shared by every store: a read of
// another kind than the key holds answers the fallback and logs a warning.
class PreferenceValues {
public:
    void Set(std::string_view key, PreferenceValue value);

    std::string GetString(std::string_view key, std::string_view fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    float GetFloat(std::string_view key, float fallback) const;

    bool Has(std::string_view key) const;
    // The value under `key` of whatever kind; null when missing.
    const PreferenceValue* Get(std::string_view key) const;
    void Erase(std::string_view key);
    void Clear() { m_values.clear(); }
    size_t Size() const { return m_values.size(); }

private:
    // The value under `key` when it holds `kind`; null when missing or of another kind (warned).
    const PreferenceValue* Find(std::string_view key, PreferenceKind kind) const;

    std::map<std::string, PreferenceValue, std::less<>> m_values;
};

}  // namespace tidora
