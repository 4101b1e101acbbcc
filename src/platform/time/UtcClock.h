#pragma once

#include <cstdint>

namespace tidora {

// The date and time of day in universal time, as ticks: 100 ns units since 0001-01-01 00:00 UTC.
// Stored instants (such as the end of a timed bonus) use these ticks, so documents written by
// other programs in the same format compare as they should.
class IUtcClock {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    // 1970-01-01 00:00 UTC in ticks.
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    // 9999-12-31 23:59:59.9999999 UTC, the last instant the tick count names.
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    virtual ~IUtcClock() = default;
    virtual int64_t NowTicks() const = 0;
};

// The system's wall clock.
class SystemUtcClock : public IUtcClock {
public:
    int64_t NowTicks() const override;
};

// A clock that shows what it is set to: for tests and for runs that must not depend on the date.
class ManualUtcClock : public IUtcClock {
public:
    explicit ManualUtcClock(int64_t ticks = UNIX_EPOCH_TICKS) : m_ticks(ticks) {}
    int64_t NowTicks() const override { return m_ticks; }
    void SetTicks(int64_t ticks) { m_ticks = ticks; }
    void AdvanceSeconds(double seconds) { m_ticks += static_cast<int64_t>(seconds * TICKS_PER_SECOND); }

private:
    int64_t m_ticks;
};

}  // namespace tidora
