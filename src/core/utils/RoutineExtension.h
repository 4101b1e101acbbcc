#pragma once

#include "platform/time/FrameLoop.h"

namespace tidora {

class RoutineExtension {
public:
    // Stops the routine `handle` names, if it still runs, and clears the handle, so the same
    // field can be stopped again or restarted without a check.
    static void StopRoutine(RoutineHandle& handle) {
        if (handle) {
            handle.Stop();
        }
        handle = {};
    }
};

}  // namespace tidora
