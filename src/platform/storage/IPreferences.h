#pragma once

#include <string>
#include <string_view>

namespace tidora {

// A key/value store of strings, integers and floats that outlives the process. Each key holds one
// value of one kind; setting a key with another kind replaces it. Reading a key as a kind it does
// not hold answers the fallback (and logs a warning), as does reading a missing key.
//
// Main thread only. No operation throws: a failure to store is logged and the game goes on.
class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;

    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;

    // True when the key holds a value of any kind.
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Every write is already durable when it returns; Flush compacts what the store keeps on the
    // side so that the main file alone holds everything.
    virtual void Flush() = 0;
};

}  // namespace tidora
