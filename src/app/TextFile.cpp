/*
 * Writes and reads whole files through C streams, reporting failure by a false result and a reason
 * in words. Both functions open in binary mode, so bytes pass through unchanged, and both close
 * the stream on every path once it is open.
 */
#include "app/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

namespace tidora {

bool WriteTextFile(const std::string& path, const std::string& text, std::string& failure) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        failure = std::strerror(errno);
        return false;
    }
    // The flush pushes buffered bytes out, so a write error can show here; it is skipped when the
    // write itself fell short.
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    // Saved before fclose, which may overwrite errno.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        failure = std::strerror(written ? errno : writeError);
        return false;
    }
    return true;
}

bool ReadTextFile(const std::string& path, size_t maxBytes, std::string& text, std::string& failure) {
    std::error_code error;
    // Some systems let fopen open a folder and fail only on reading. The error_code form keeps
    // this check from throwing.
    if (std::filesystem::is_directory(path, error)) {
        failure = "it is a folder";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        failure = std::strerror(errno);
        return false;
    }
    // Read in pieces up to one byte past the limit: a device or a pipe has no size to ask for.
    text.clear();
    char buffer[1 << 16];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, read);
        // A file of exactly the limit is accepted.
        if (text.size() > maxBytes) {
            std::fclose(file);
            failure = fmt::format("it is larger than the {} bytes allowed", maxBytes);
            text.clear();
            return false;
        }
    }
    // fread returns zero both at the end and on an error, so the stream is asked which it was
    // before it is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        failure = "it could not be read";
        text.clear();
        return false;
    }
    return true;
}

}  // namespace tidora
