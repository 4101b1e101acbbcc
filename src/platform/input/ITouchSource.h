#pragma once

#include <vector>

#include "platform/input/PointerEvent.h"

namespace tidora {

// Something that produces raw touches: the window, or a script for tests and the bot.
// `FingerInput` asks each of its sources once per frame, in its input phase, for the events
// that arrived since the last time, in the order they happened.
class ITouchSource {
public:
    virtual ~ITouchSource() = default;
    virtual void PumpEvents(std::vector<PointerEvent>& into) = 0;
};

}  // namespace tidora
