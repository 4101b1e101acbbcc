#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/PointerEvent.h"

namespace tidora {

// Touches frame by frame, as a file a run can replay: what a touch source delivered on each frame
// of the loop (frame numbers as the loop counts them, the first frame is 1), and the screen size
// the positions are in. Frames with nothing are left out.
//
//   {"format": "tidora-touch-script", "version": 1, "screen": {"width": 1080, "height": 1920},
//    "frames": [{"frame": 95, "touches": [{"phase": "press", "finger": 0, "x": 540, "y": 300}]},
//               {"frame": 96, "touches": [{"phase": "release", "finger": 0, "x": 540, "y": 300}]}]}
struct TouchScript {
    static constexpr std::string_view FORMAT = "tidora-touch-script";
    static constexpr int VERSION = 1;
    // Bounds on what a script may hold, so a hostile or broken file cannot exhaust the machine.
    static constexpr size_t MAX_TEXT_BYTES = 64u << 20;
    static constexpr uint64_t MAX_FRAME = 100000000;  // as `--frames`
    static constexpr size_t MAX_TOUCHES_PER_FRAME = 64;
    static constexpr int MAX_FINGER = 15;
    static constexpr double MAX_COORDINATE = 100000;
    static constexpr int MAX_SCREEN_SIDE = 16384;

    struct Frame {
        uint64_t frame = 0;
        std::vector<PointerEvent> touches;

        bool operator==(const Frame&) const = default;
    };

    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<Frame> frames;

    // The number of the last frame with touches; 0 for an empty script.
    uint64_t LastFrame() const { return frames.empty() ? 0 : frames.back().frame; }
    bool operator==(const TouchScript&) const = default;
};

// Reads a script; false with one line saying what is wrong (and where) in `error`. Accepts only
// what can be replayed as written: frames in rising order, a move or release only for a finger that
// is down, a press only for one that is not.
bool ParseTouchScript(std::string_view text, TouchScript& script, std::string& error);
// The script as text that `ParseTouchScript` reads back to the same script, positions bit for bit.
std::string TouchScriptText(const TouchScript& script);

}  // namespace tidora
