#pragma once

#include "platform/haptics/IHaptics.h"

namespace tidora {

// Haptics of a device that has none (the desktop): the switch works, pulses are dropped.
class NullHaptics final : public SwitchedHaptics {
protected:
    void PlayPulse(HapticPulse) override {}
};

}  // namespace tidora
