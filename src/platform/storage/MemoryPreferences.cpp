/*
 * Implements the preferences interface by passing each call to one PreferenceValues object, so
 * nothing reaches the disk and the wrong-kind rule is the one other stores use.
 */
#include "platform/storage/MemoryPreferences.h"

namespace tidora {

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    // The view is copied into a string because a string_view does not convert to the variant by
    // itself, and the caller's text may go away.
    m_values.Set(key, std::string(value));
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const {
    return m_values.GetString(key, fallback);
}

void MemoryPreferences::SetInt(std::string_view key, int value) {
    m_values.Set(key, value);
}

int MemoryPreferences::GetInt(std::string_view key, int fallback) const {
    return m_values.GetInt(key, fallback);
}

void MemoryPreferences::SetFloat(std::string_view key, float value) {
    m_values.Set(key, value);
}

float MemoryPreferences::GetFloat(std::string_view key, float fallback) const {
    return m_values.GetFloat(key, fallback);
}

bool MemoryPreferences::HasKey(std::string_view key) const {
    return m_values.Has(key);
}

void MemoryPreferences::DeleteKey(std::string_view key) {
    m_values.Erase(key);
}

void MemoryPreferences::DeleteAll() {
    m_values.Clear();
}

}  // namespace tidora
