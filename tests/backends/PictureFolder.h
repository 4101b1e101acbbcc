#pragma once

// A fresh folder for the pictures a drawing test writes. It is removed when the test passed (or was
// skipped); when the test failed it is kept and named in the failures, so the pictures can be
// looked at. A picture can also be kept where an environment variable says.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/TempPath.h"

namespace tidora::test {

class PictureFolder {
public:
    explicit PictureFolder(std::string_view prefix) : m_path(MakeTempFolder(prefix)) {}
    ~PictureFolder() {
        if (m_path.empty()) {
            return;
        }
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "the pictures are kept in " << m_path;
        } else {
            std::filesystem::remove_all(m_path);
        }
    }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    // Empty when no folder could be made.
    const std::filesystem::path& Path() const { return m_path; }

    // Copies the picture `name` to the file the environment variable `variable` names, if set.
    void KeepAs(const std::string& name, const char* variable) const {
        if (const char* keep = std::getenv(variable)) {
            std::filesystem::copy_file(m_path / name, keep,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    // Copies the picture `name` into the folder the environment variable `variable` names, if set.
    void KeepInFolder(const std::string& name, const char* variable) const {
        if (const char* keep = std::getenv(variable)) {
            std::filesystem::copy_file(m_path / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

private:
    std::filesystem::path m_path;
};

}  // namespace tidora::test
