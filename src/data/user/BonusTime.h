#pragma once

#include <cstdint>

namespace tidora {

// A timed bonus: extra percent while it runs, and the instant it ends (UTC ticks, see IUtcClock).
struct BonusTime {
    float AddPercentes = 0;
    int64_t EndTime = 0;
};

}  // namespace tidora
