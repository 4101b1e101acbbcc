#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tidora {

// The content folder a run reads: `explicitFolder` when given (--assets), else $TIDORA_ASSETS,
// else the assets folder this program was built with. Benchmarks and tools find it the same way.
std::filesystem::path ResolveAssetsFolder(std::string_view explicitFolder = {});

// Empty when `folder` holds a catalogue; otherwise what is wrong with it, for a message that
// stops the run.
std::string AssetsFolderProblem(const std::filesystem::path& folder);

// Prints why the run cannot start to `out` and answers false when `folder` holds no catalogue.
bool CheckAssetsFolder(const std::filesystem::path& folder, std::ostream& out);

}  // namespace tidora
