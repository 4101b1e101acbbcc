/*
 * Reads content files whole and parses them as JSON, turning each failure into a log line and an
 * empty result. ReadJson goes through ReadText to ReadAll, which asks CheckedSize for the size
 * before it allocates, and then hands the text to ParseJson.
 */
#include "platform/content/ContentFile.h"

#include <fstream>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/types/JsonDocument.h"

namespace tidora {

namespace {

// The file's size, or nothing (logged) when it is missing, not a file or too large.
std::optional<uintmax_t> CheckedSize(const std::filesystem::path& path) {
    // With an error code passed in, the filesystem calls report through it instead of throwing. A
    // missing path and a directory both end in the first branch.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::ErrorFormat("Content file not found: {0}", path.string());
        return std::nullopt;
    }
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        Log::ErrorFormat("Content file {0} cannot be read: {1}", path.string(), error.message());
        return std::nullopt;
    }
    // Refused before any buffer exists; a file of exactly 64 MiB (67108864 bytes) still passes.
    if (size > ContentFile::MAX_BYTES) {
        Log::ErrorFormat("Content file {0} is too large ({1} bytes)", path.string(), size);
        return std::nullopt;
    }
    return size;
}

template <typename Buffer>
std::optional<Buffer> ReadAll(const std::filesystem::path& path) {
    const std::optional<uintmax_t> size = CheckedSize(path);
    if (!size) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    Buffer buffer;
    buffer.resize(static_cast<size_t>(*size));
    // Getting fewer bytes than asked for sets the stream's fail state, so a file that shrank after
    // the size check gives nothing rather than a half-filled buffer. An empty file gives an empty
    // buffer, not a failure.
    if (!in ||
        !in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()))) {
        Log::ErrorFormat("Content file {0} cannot be read", path.string());
        return std::nullopt;
    }
    return buffer;
}

}  // namespace

std::optional<std::string> ContentFile::ReadText(const std::filesystem::path& path) {
    return ReadAll<std::string>(path);
}

std::optional<std::vector<uint8_t>> ContentFile::ReadBytes(const std::filesystem::path& path) {
    return ReadAll<std::vector<uint8_t>>(path);
}

std::optional<Json> ContentFile::ParseJson(std::string_view text, std::string_view file) {
    Json json;
    const JsonResult result = JsonDocument::Parse(text, json);
    if (!result) {
        // Text that does not parse has no members to point at, so the path is the document root.
        Log::ErrorFormat("Content error in {0} at $: {1}", std::string(file), result.error);
        return std::nullopt;
    }
    return json;
}

std::optional<Json> ContentFile::ReadJson(const std::filesystem::path& path) {
    const std::optional<std::string> text = ReadText(path);
    if (!text) {
        return std::nullopt;
    }
    return ParseJson(*text, path.string());
}

void LogContentErrors(std::string_view file, const std::vector<JsonError>& errors) {
    for (const JsonError& error : errors) {
        Log::ErrorFormat("Content error in {0} at {1}: {2}", std::string(file), error.path, error.message);
    }
}

}  // namespace tidora
