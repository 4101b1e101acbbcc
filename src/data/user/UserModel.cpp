/*
 * Keeps a timed percentage bonus as an end instant in clock ticks and answers queries by comparing
 * it with the current time. IsBonusTimeActive is an observable copy of that answer, brought up to
 * date when a bonus is set, after a load and on each timer tick. The timer needs a loop, so
 * AttachTime has to come before SetBonusTime or AfterLoad for one to run.
 */
#include "data/user/UserModel.h"

#include <cmath>

#include "platform/time/FrameLoop.h"
#include "platform/time/UtcClock.h"

namespace tidora {

namespace {

constexpr float BONUS_TIMER_INTERVAL_SECONDS = 1.0f;

const IUtcClock& SystemClock() {
    static const SystemUtcClock clock;
    return clock;
}

// `now` plus `seconds`, kept within the instants a tick count can name: a huge duration ends at
// the last one instead of overflowing, and a duration that is not a number ends now.
int64_t TicksAfter(int64_t now, double seconds) {
    if (std::isnan(seconds)) {
        return now;
    }
    // The sum is made in double and range-checked before the cast, because casting an out-of-range
    // double to int64_t is undefined.
    const double end = static_cast<double>(now) + seconds * static_cast<double>(IUtcClock::TICKS_PER_SECOND);
    if (end >= static_cast<double>(IUtcClock::MAX_TICKS)) {
        return IUtcClock::MAX_TICKS;
    }
    if (end <= 0) {
        return 0;
    }
    return static_cast<int64_t>(end);
}

}  // namespace

void UserModel::SetBonusTime(float multiplierPercents, double durationSeconds) {
    FirstBonusTimeReceived = true;
    CurrentTimeBonus.EndTime = TicksAfter(NowTicks(), durationSeconds);
    // Only the extra is stored: 150 becomes 50, so GetBonusTime(10) gives 5 and GetBonusMultiplier
    // gives 1.5.
    CurrentTimeBonus.AddPercentes = multiplierPercents - 100.0f;
    // Must come before StartBonusTimer, which reads the flag that this sets.
    RefreshBonus();
    StartBonusTimer();
}

bool UserModel::GetIsBonusTimeActive() const {
    return CurrentTimeBonus.EndTime > NowTicks();
}

double UserModel::GetBonusTimeLeft() const {
    const int64_t now = NowTicks();
    if (CurrentTimeBonus.EndTime <= now) {
        return 0;
    }
    return static_cast<double>(CurrentTimeBonus.EndTime - now) /
           static_cast<double>(IUtcClock::TICKS_PER_SECOND);
}

float UserModel::GetBonusTime(float gameTime) const {
    return GetIsBonusTimeActive() ? CurrentTimeBonus.AddPercentes * gameTime / 100.0f : 0.0f;
}

float UserModel::GetBonusMultiplier() const {
    return GetIsBonusTimeActive() ? CurrentTimeBonus.AddPercentes / 100.0f + 1.0f : 0.0f;
}

void UserModel::AfterLoad() {
    RefreshBonus();
    StartBonusTimer();
}

// No timer is started or moved here; that waits for the next SetBonusTime or AfterLoad.
void UserModel::AttachTime(std::shared_ptr<const IUtcClock> clock, std::shared_ptr<FrameLoop> loop) {
    m_clock = std::move(clock);
    m_loop = std::move(loop);
}

void UserModel::DetachTime() {
    m_bonusTimer.Dispose();
    m_clock.reset();
    m_loop.reset();
}

int64_t UserModel::NowTicks() const {
    return m_clock ? m_clock->NowTicks() : SystemClock().NowTicks();
}

void UserModel::RefreshBonus() {
    const bool active = GetIsBonusTimeActive();
    IsBonusTimeActive.SetValue(active);
    // The timer's callback comes through here too, so the tick that finds the bonus over also
    // stops the timer.
    if (!active) {
        m_bonusTimer.Dispose();
    }
}

void UserModel::StartBonusTimer() {
    // The old timer goes even when no new one follows, so a record has at most one.
    m_bonusTimer.Dispose();
    if (!IsBonusTimeActive.Value() || !m_loop) {
        return;
    }
    // The callback holds a bare this, so the timer must not outlive the record.
    m_bonusTimer = m_loop->Every(BONUS_TIMER_INTERVAL_SECONDS, [this] { RefreshBonus(); });
}

}  // namespace tidora
