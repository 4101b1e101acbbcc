#include "backends/web/BrowserFrames.h"

#include <emscripten/emscripten.h>

#include <memory>

namespace tidora {

namespace {

void RunFrame(void* userData) {
    auto& frame = *static_cast<std::function<bool()>*>(userData);
    if (!frame()) {
        emscripten_cancel_main_loop();
    }
}

}  // namespace

void RunOnAnimationFrames(std::function<bool()> frame) {
    // Kept for the page's life: the browser may call one more frame after the loop is cancelled.
    auto* kept = new std::function<bool()>(std::move(frame));
    // A rate of 0 follows the page's animation frames; the caller returns rather than blocking.
    emscripten_set_main_loop_arg(RunFrame, kept, 0, 0);
}

}  // namespace tidora
