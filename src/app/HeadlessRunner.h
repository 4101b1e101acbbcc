#pragma once

#include <iosfwd>

#include "app/RunOptions.h"

namespace tidora {

// Runs the application without a window under the fixed-step clock: until start-up has
// finished, or exactly `--frames` frames. With `--autoplay` (or `--levels N`) the built-in player
// plays from the menu until the levels are complete and the menu is back; with `--script` a touch
// script is replayed, and the run goes on a little past its last touch. Prints a short summary and,
// with `--report`, writes the run's JSON report; with `--record`, the built-in player's touches.
// Returns the program's exit code: 1 for a script that cannot be replayed or a file that cannot
// be written, 2 when start-up or the levels did not finish.
int RunHeadless(const RunOptions& options, std::ostream& out);

}  // namespace tidora
