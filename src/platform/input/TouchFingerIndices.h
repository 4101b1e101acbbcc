#pragma once

#include <cstdint>
#include <map>

namespace tidora {

// Gives each touch of a device the finger index the game sees: finger 0 is the mouse, a touch takes
// the lowest free index after it when it goes down and gives it back when it lifts.
class TouchFingerIndices {
public:
    // The index of the touch with the device's `identifier`; a touch that is not down yet gets one
    // only when `assign` (it is going down now). -1 for an unknown touch that is not assigned.
    int IndexOf(int64_t identifier, bool assign);
    // The touch has lifted: its index is free again.
    void Release(int64_t identifier) { m_indices.erase(identifier); }

private:
    std::map<int64_t, int> m_indices;
};

}  // namespace tidora
