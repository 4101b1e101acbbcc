#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/items/IItem.h"
#include "data/user/BonusTime.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Observable.h"

namespace tidora {

class FrameLoop;
class IUtcClock;

// The player's stored record: level progress, attempts, the settings switches, owned and equipped
// items and a timed bonus. The members are written in the order they are declared.
class UserModel {
public:
    UserModel() = default;
    UserModel(const UserModel&) = delete;
    UserModel& operator=(const UserModel&) = delete;

    BonusTime CurrentTimeBonus;
    // True while the timed bonus runs; worked out again after every load.
    ObservableValue<bool> IsBonusTimeActive{false};
    // 1-based number shown to the player; one more per completed level, never wraps.
    int CurrentLevelNumber = 1;
    // Index into the level sequence; the repeat policies map it to a level record.
    ObservableValue<int> CurrentLevelIndex{0};
    // 0-based index of the sub-level within the current level.
    ObservableValue<int> CurrentSubLevel{0};
    // The CurrentLevelIndex that AttemptsCount counts the starts of (first start = 1).
    int AttemptsLevel = -1;
    int AttemptsCount = 0;
    // Player id; nothing in the game sets it, so it is normally left out of the document.
    std::optional<std::string> Id;
    float PlayTime = 0;
    bool FirstBonusTimeReceived = false;
    bool SoundEnabled = true;
    bool VibrationEnabled = true;
    // Owned items, at most one per Id.
    std::vector<std::shared_ptr<IItem>> Items;
    // Equipped items: the owned objects in memory, stored as copies of their own, so after a load
    // they are separate objects with the same Id (match them by Id).
    std::vector<std::shared_ptr<IItem>> EquippedItems;

    // Written, never read back; nothing changes it.
    int FailsCount() const { return m_failsCount; }

    // ---- timed bonus (the game itself never grants one)
    // Starts a bonus of `multiplierPercents` percent (200 doubles) for `durationSeconds` from now.
    void SetBonusTime(float multiplierPercents, double durationSeconds);
    bool GetIsBonusTimeActive() const;
    // Seconds until the bonus ends; 0 when it is not running.
    double GetBonusTimeLeft() const;
    // The extra that the bonus adds to `gameTime`; 0 when it is not running.
    float GetBonusTime(float gameTime) const;
    float GetTotalBonusTime(float gameTime) const { return gameTime + GetBonusTime(gameTime); }
    // 1 + the extra fraction while the bonus runs, else 0 (not 1).
    float GetBonusMultiplier() const;
    // Works out the bonus state and starts its timer; run after each load.
    void AfterLoad();

    // The clock that says what "now" is (the system clock when none is given) and the loop whose
    // timer refreshes the bonus state each second while it runs (no timer without one).
    void AttachTime(std::shared_ptr<const IUtcClock> clock, std::shared_ptr<FrameLoop> loop);
    // Stops the timer and lets go of the clock and loop: for a record a load has replaced.
    void DetachTime();
    bool IsBonusTimerRunning() const { return m_bonusTimer.IsActive(); }

private:
    int64_t NowTicks() const;
    void RefreshBonus();
    void StartBonusTimer();

    int m_failsCount = 0;
    std::shared_ptr<const IUtcClock> m_clock;
    std::shared_ptr<FrameLoop> m_loop;
    Disposable m_bonusTimer;
};

}  // namespace tidora
