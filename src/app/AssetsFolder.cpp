/*
 * Picks the content folder for a run and checks that it can be used before anything is loaded.
 * AssetsFolderProblem does the checks and returns the first failure as text; CheckAssetsFolder
 * turns that text into a start-up message, so an empty string is the sign of success between them.
 */
#include "app/AssetsFolder.h"

#include <ostream>
#include <system_error>

#include "platform/content/AssetCatalog.h"

namespace tidora {

namespace {

#ifdef TIDORA_DEFAULT_ASSETS
constexpr const char* BUILT_IN_ASSETS = TIDORA_DEFAULT_ASSETS;
#else
constexpr const char* BUILT_IN_ASSETS = "assets";
#endif

}  // namespace

std::filesystem::path ResolveAssetsFolder(std::string_view explicitFolder) {
    if (!explicitFolder.empty()) {
        return std::filesystem::path(explicitFolder);
    }
    return AssetCatalog::DefaultRoot(BUILT_IN_ASSETS);
}

std::string AssetsFolderProblem(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code overload reports a failed lookup through the status instead of throwing, so
    // it ends in the message below.
    const auto status = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(status)) {
        return "the content folder '" + folder.string() + "' does not exist";
    }
    if (!std::filesystem::is_directory(status)) {
        return "'" + folder.string() + "' is not a folder";
    }
    // Only the catalogue's presence as a regular file is tested; its content is not read here.
    const std::filesystem::path catalog = folder / AssetCatalog::FILE_NAME;
    if (!std::filesystem::is_regular_file(catalog, error)) {
        return "the content folder '" + folder.string() + "' has no " + std::string(AssetCatalog::FILE_NAME);
    }
    return {};
}

bool CheckAssetsFolder(const std::filesystem::path& folder, std::ostream& out) {
    const std::string problem = AssetsFolderProblem(folder);
    if (problem.empty()) {
        return true;
    }
    out << "Tidora cannot start: " << problem
        << ". Pass --assets with the game's content folder (the one holding catalog.json).\n";
    return false;
}

}  // namespace tidora
