#include "backends/web/BrowserFrames.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

#include "backends/web/PageReport.h"

namespace tidora {

namespace {

// How often the page hears what the frames cost.
constexpr int FRAMES_PER_REPORT = 60;

struct AnimationFrames {
    std::function<bool()> frame;
    int counted = 0;
    double totalMs = 0;
    double longestMs = 0;
};

void RunFrame(void* userData) {
    auto& frames = *static_cast<AnimationFrames*>(userData);
    const double start = emscripten_get_now();
    const bool goOn = frames.frame();
    const double spent = emscripten_get_now() - start;
    frames.totalMs += spent;
    frames.longestMs = std::max(frames.longestMs, spent);
    if (++frames.counted == FRAMES_PER_REPORT) {
        // Mean and longest milliseconds of the game's own work per frame (not the browser's drawing).
        TellPage("frame-time",
                 std::to_string(frames.totalMs / frames.counted) + " " + std::to_string(frames.longestMs));
        frames = AnimationFrames{std::move(frames.frame)};
    }
    if (!goOn) {
        emscripten_cancel_main_loop();
    }
}

}  // namespace

void RunOnAnimationFrames(std::function<bool()> frame) {
    // Kept for the page's life: the browser may call one more frame after the loop is cancelled.
    auto* kept = new AnimationFrames{std::move(frame)};
    // A rate of 0 follows the page's animation frames; the caller returns rather than blocking.
    emscripten_set_main_loop_arg(RunFrame, kept, 0, 0);
}

}  // namespace tidora
