/*
 * Names the haptic pulses and applies the global switch to them.
 */
#include "platform/haptics/IHaptics.h"

namespace tidora {

std::string_view ToString(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::LightImpact:
            return "LightImpact";
        case HapticPulse::Success:
            return "Success";
        case HapticPulse::Failure:
            return "Failure";
    }
    // Reached only by a value outside the enum.
    return "Unknown";
}

// A pulse sent while the switch is off is dropped, not kept for later.
void SwitchedHaptics::Pulse(HapticPulse pulse) {
    if (m_enabled) {
        PlayPulse(pulse);
    }
}

}  // namespace tidora
