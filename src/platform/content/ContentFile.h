#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types/JsonContext.h"

namespace tidora {

// Reading content files from disk. Failures are logged with the file's name and give nothing;
// callers go on without the content.
class ContentFile {
public:
    // Larger files are refused rather than read whole into memory.
    static constexpr uintmax_t MAX_BYTES = 64u * 1024u * 1024u;

    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path);
    // Parses `text` (named `file` in the log) under the JSON reader's size and depth limits.
    static std::optional<Json> ParseJson(std::string_view text, std::string_view file);
    static std::optional<Json> ReadJson(const std::filesystem::path& path);
};

// Content errors of one file: each remembers where in the file it was found. `LogAll` writes one
// error line per problem: "Content error in <file> at <path>: <message>".
void LogContentErrors(std::string_view file, const std::vector<JsonError>& errors);

}  // namespace tidora
