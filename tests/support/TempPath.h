#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <stdlib.h>

namespace tidora::test {

// A new, empty folder under the system's temporary folder, unique across processes (tests run
// in parallel, one process each). Empty path when none could be made.
inline std::filesystem::path MakeTempFolder(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
}

}  // namespace tidora::test
