#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tidora {

// Reads one environment variable; empty optional when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(std::string_view name)>;

std::optional<std::string> ReadProcessEnvironment(std::string_view name);

// The folder that holds the player's saved data: `explicitFolder` when the program was given one
// (--data-dir), else $XDG_DATA_HOME/tidora when that is an absolute path, else
// $HOME/.local/share/tidora. Without a usable HOME it falls back to "tidora-data" in the working
// folder, with a warning.
std::filesystem::path ResolveDataFolder(std::string_view explicitFolder,
                                        const EnvironmentReader& readEnvironment = ReadProcessEnvironment);

// Creates the folder and its parents when missing. Logs an error and answers false when the folder
// cannot be made or a non-folder stands in its place.
bool EnsureDataFolder(const std::filesystem::path& folder);

}  // namespace tidora
