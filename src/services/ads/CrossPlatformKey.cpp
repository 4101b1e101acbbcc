/*
 * Picks the key at compile time; the returned reference lives as long as the struct.
 */
#include "services/ads/CrossPlatformKey.h"

namespace tidora {

const std::string& CrossPlatformKey::GetKey() const {
#if defined(__ANDROID__)
    return m_androidKey;
#else
    return m_iosKey;
#endif
}

}  // namespace tidora
