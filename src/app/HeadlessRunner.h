#pragma once

#include <iosfwd>

#include "app/RunOptions.h"

namespace tidora {

// Runs the application without a window under the fixed-step clock: until start-up has
// finished, or exactly `--frames` frames. Prints a short summary and, with `--report`, writes
// the run's JSON report. Returns the program's exit code.
int RunHeadless(const RunOptions& options, std::ostream& out);

}  // namespace tidora
