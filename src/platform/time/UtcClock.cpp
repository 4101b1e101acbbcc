/*
 * Reads the system clock and shifts its Unix-epoch reading onto ticks counted from year 1,
 * truncating anything finer than 100 ns.
 */
#include "platform/time/UtcClock.h"

#include <chrono>

namespace tidora {

int64_t SystemUtcClock::NowTicks() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t hundredsOfNanoseconds =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, TICKS_PER_SECOND>>>(
            sinceEpoch)
            .count();
    return UNIX_EPOCH_TICKS + hundredsOfNanoseconds;
}

}  // namespace tidora
