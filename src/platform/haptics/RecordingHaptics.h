#pragma once

#include <cstddef>
#include <vector>

#include "platform/haptics/IHaptics.h"

namespace tidora {

// Keeps every pulse that passed the switch, in order, so tests and the headless report can say
// what the player would have felt.
class RecordingHaptics final : public SwitchedHaptics {
public:
    const std::vector<HapticPulse>& Pulses() const { return m_pulses; }
    size_t Count(HapticPulse pulse) const;
    void Clear() { m_pulses.clear(); }

protected:
    void PlayPulse(HapticPulse pulse) override { m_pulses.push_back(pulse); }

private:
    std::vector<HapticPulse> m_pulses;
};

}  // namespace tidora
