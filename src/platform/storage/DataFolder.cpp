/*
 * Chooses the folder for saved data and makes sure that it exists. Resolving only builds a path,
 * from an explicit folder or the environment, and creates nothing; EnsureDataFolder touches the
 * disk.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/log/Log.h"

namespace tidora {

namespace {

constexpr const char* APP_FOLDER_NAME = "tidora";
constexpr const char* FALLBACK_FOLDER = "tidora-data";

}  // namespace

std::optional<std::string> ReadProcessEnvironment(std::string_view name) {
    // The name is copied because a string_view need not end in a null character, which getenv
    // requires. A variable set to nothing yields an empty string, not nullopt.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::filesystem::path ResolveDataFolder(std::string_view explicitFolder,
                                        const EnvironmentReader& readEnvironment) {
    if (!explicitFolder.empty()) {
        return std::filesystem::path(explicitFolder);
    }
    // Relative values of XDG_DATA_HOME are invalid by its definition and are ignored.
    if (auto xdg = readEnvironment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / APP_FOLDER_NAME;
    }
    if (auto home = readEnvironment("HOME"); home && !home->empty()) {
        // A HOME of "/home/me" gives "/home/me/.local/share/tidora".
        return std::filesystem::path(*home) / ".local" / "share" / APP_FOLDER_NAME;
    }
    Log::WarningFormat(
        "Neither XDG_DATA_HOME nor HOME is set; saved data goes to '{0}' in the working folder.",
        FALLBACK_FOLDER);
    return std::filesystem::path(FALLBACK_FOLDER);
}

bool EnsureDataFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return true;
    }
    std::filesystem::create_directories(folder, error);
    // A second error code keeps the status check from overwriting the reason creation failed,
    // which the log message needs.
    std::error_code statusError;
    if (error || !std::filesystem::is_directory(folder, statusError)) {
        Log::ErrorFormat("Could not create the data folder '{0}': {1}", folder.string(),
                         error ? error.message() : std::string("a file stands in its place"));
        return false;
    }
    return true;
}

}  // namespace tidora
