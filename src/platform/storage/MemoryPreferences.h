#pragma once

#include "platform/storage/IPreferences.h"
#include "platform/storage/PreferenceValues.h"

namespace tidora {

// Preferences that live only as long as the object: for tests of the systems that use preferences,
// and for runs that must not touch the disk.
class MemoryPreferences : public IPreferences {
public:
    void SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, int value) override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    void SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override {}

private:
    PreferenceValues m_values;
};

}  // namespace tidora
