#pragma once

#include <functional>

namespace tidora {

// Runs `frame` on every animation frame of the page, from now on, for as long as it returns true.
// Returns at once: the browser calls back after the caller has returned to it. What `frame` uses
// must outlive the page (or the last frame).
void RunOnAnimationFrames(std::function<bool()> frame);

}  // namespace tidora
