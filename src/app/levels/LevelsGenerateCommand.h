#pragma once

#include <filesystem>
#include <iosfwd>

#include "app/RunOptions.h"

namespace tidora {

// `tidora levels generate`: makes the requested levels, prints one line of figures for each as it
// is made, writes them to the output folder (made when missing; files already there are kept
// unless `overwrite` is set) and prints what the game's list needs to play them. Turning follows
// the game's configuration in `assets` (the level number from which it is allowed). Returns the
// exit status: 0 when every file was written, 1 with a message on `err` otherwise.
int RunLevelsGenerate(const RunOptions::LevelsGenerate& options, const std::filesystem::path& assets,
                      std::ostream& out, std::ostream& err);

}  // namespace tidora
