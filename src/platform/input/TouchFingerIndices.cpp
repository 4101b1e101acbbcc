/*
 * Maps device touch identifiers to small finger indices, keeping each touch's index steady until
 * it is released.
 */
#include "platform/input/TouchFingerIndices.h"

#include <algorithm>

namespace tidora {

int TouchFingerIndices::IndexOf(int64_t identifier, bool assign) {
    if (const auto found = m_indices.find(identifier); found != m_indices.end()) {
        return found->second;
    }
    if (!assign) {
        return -1;
    }
    int index = 1;
    // With indices 1 and 3 in use, the search stops at 2.
    while (std::any_of(m_indices.begin(), m_indices.end(),
                       [&](const auto& entry) { return entry.second == index; })) {
        ++index;
    }
    m_indices[identifier] = index;
    return index;
}

}  // namespace tidora
