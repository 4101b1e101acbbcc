/*
 * Parses animation JSON and looks up typed members, logging problems with the source name and JSON
 * path. Callers parse first, then pass the document's objects to the look-ups along with the path
 * they have built up so far. Problems reported through Error add to one count per reader, so a
 * caller can compare ErrorCount before and after a step.
 */
#include "platform/animation/AnimationJsonReader.h"

#include <fstream>
#include <sstream>

#include "platform/log/Log.h"

namespace tidora {

std::optional<nlohmann::json> AnimationJsonReader::Parse(std::string_view text) {
    // With exceptions turned off, a syntax error gives a discarded value, which the next check
    // catches, instead of throwing.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        Error("$", "not valid JSON");
        return std::nullopt;
    }
    if (!document.is_object()) {
        Error("$", "expected an object");
        return std::nullopt;
    }
    return document;
}

std::optional<std::string> AnimationJsonReader::ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are in the file, without line-ending translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // The function is static, so this failure is logged but enters no reader's error count.
        Log::ErrorFormat("Animation file '{0}' cannot be read", path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void AnimationJsonReader::Error(const std::string& path, std::string_view message) {
    ++m_errors;
    Log::ErrorFormat("{0} at {1}: {2}", m_source, path, std::string(message));
}

// Unlike Error, this leaves the error count unchanged.
void AnimationJsonReader::Warning(const std::string& path, std::string_view message) {
    Log::WarningFormat("{0} at {1}: {2}", m_source, path, std::string(message));
}

std::string AnimationJsonReader::String(const nlohmann::json& object, const char* key,
                                        const std::string& path, std::string fallback) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_string()) {
        Error(Member(path, key), "expected a string");
        return fallback;
    }
    return it->get<std::string>();
}

float AnimationJsonReader::Number(const nlohmann::json& object, const char* key, const std::string& path,
                                  float fallback) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        Error(Member(path, key), "expected a number");
        return fallback;
    }
    return it->get<float>();
}

bool AnimationJsonReader::Bool(const nlohmann::json& object, const char* key, const std::string& path,
                               bool fallback) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_boolean()) {
        Error(Member(path, key), "expected true or false");
        return fallback;
    }
    return it->get<bool>();
}

const nlohmann::json* AnimationJsonReader::Array(const nlohmann::json& object, const char* key,
                                                 const std::string& path) {
    auto it = object.find(key);
    if (it == object.end()) {
        return nullptr;
    }
    if (!it->is_array()) {
        Error(Member(path, key), "expected an array");
        return nullptr;
    }
    // Points into the caller's document, so it is valid only while that document lives and is not
    // modified.
    return &*it;
}

}  // namespace tidora
