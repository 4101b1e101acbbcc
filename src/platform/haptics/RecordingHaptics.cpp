/*
 * Counts how often one kind of pulse was recorded since the last Clear.
 */
#include "platform/haptics/RecordingHaptics.h"

#include <algorithm>

namespace tidora {

size_t RecordingHaptics::Count(HapticPulse pulse) const {
    return static_cast<size_t>(std::count(m_pulses.begin(), m_pulses.end(), pulse));
}

}  // namespace tidora
