#pragma once

#include <string>

namespace tidora {

// One identifier that differs per phone platform (an ad unit, say): the Android one on Android,
// the iOS one everywhere else.
struct CrossPlatformKey {
    std::string m_androidKey;
    std::string m_iosKey;

    const std::string& GetKey() const;
};

}  // namespace tidora
