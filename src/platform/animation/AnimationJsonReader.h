#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tidora {

// Shared reading helpers of the animation data files: typed look-ups that log what is wrong
// with the file's name and the JSON path ("door.json at $.layers[0].states[2].speed: ...") and
// fall back to the given default, so that one bad value never loses the rest of the file.
class AnimationJsonReader {
public:
    explicit AnimationJsonReader(std::string source) : m_source(std::move(source)) {}

    const std::string& Source() const { return m_source; }
    size_t ErrorCount() const { return m_errors; }

    // Parses `text`; a syntax error is logged and gives nothing.
    std::optional<nlohmann::json> Parse(std::string_view text);
    // Reads a whole file; a missing or unreadable file is logged and gives nothing.
    static std::optional<std::string> ReadFile(const std::string& path);

    void Error(const std::string& path, std::string_view message);
    void Warning(const std::string& path, std::string_view message);

    // Members of `object` at `path`. Absent: the default, silently; of the wrong type: the
    // default, logged.
    std::string String(const nlohmann::json& object, const char* key, const std::string& path,
                       std::string fallback = {});
    float Number(const nlohmann::json& object, const char* key, const std::string& path, float fallback);
    bool Bool(const nlohmann::json& object, const char* key, const std::string& path, bool fallback);
    // The array member, or null (logged when present but not an array).
    const nlohmann::json* Array(const nlohmann::json& object, const char* key, const std::string& path);

    static std::string Member(const std::string& path, const char* key) { return path + "." + key; }
    static std::string Index(const std::string& path, size_t index) {
        return path + "[" + std::to_string(index) + "]";
    }

private:
    std::string m_source;
    size_t m_errors = 0;
};

}  // namespace tidora
