#pragma once

#include <memory>

#include "gamecore/states/SessionArgs.h"

namespace tidora {

// Fired by the level-end states with the session record of the level just ended, so that the
// result screen's filler can add its widget records before the result screen is shown.
struct SessionArgsSignal {
    std::shared_ptr<SessionArgs> Session;
};

}  // namespace tidora
