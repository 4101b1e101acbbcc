#pragma once

#include <iosfwd>
#include <string>

#include "app/RunOptions.h"
#include "platform/window/IGameWindow.h"

namespace tidora {

class IAudioDevice;

// Runs the application in `window`: real time until the window closes, or, with `--screenshot`,
// exactly `--frames` frames (default 1) under the fixed step, then writes the picture and quits.
// Sounds play on `audio` (none when null). Returns the program's exit code.
int RunWindowed(const RunOptions& options, IGameWindow& window, std::ostream& out,
                IAudioDevice* audio = nullptr);

}  // namespace tidora
