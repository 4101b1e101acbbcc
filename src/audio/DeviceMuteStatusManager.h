#pragma once

#include <memory>

#include "platform/container/IDisposableService.h"
#include "platform/container/IInitializable.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/Routine.h"

namespace tidora {

class DependencyContainer;
class DeviceMuteStatusConfig;
class Engine;
class IAnalytics;
class User;

// Tells analytics, once at start and then every check period, whether the player hears the game:
// "game_sound_status" with "is_muted" "false" while the device is not muted and the player's sound
// is on, "true" otherwise.
class DeviceMuteStatusManager : public IInitializable, public IDisposableService {
public:
    static constexpr const char* IS_MUTED = "is_muted";

    explicit DeviceMuteStatusManager(DependencyContainer& container);
    ~DeviceMuteStatusManager() override;

    void Initialize() override;
    void Dispose() override;

    // The period in whole milliseconds: the ceiling of the check period × 1000. A period that is
    // not a positive number would report every frame; the default is used instead (logged).
    int PeriodMilliseconds() const;
    // Whether the player would not hear the game now.
    bool IsMuted() const;
    void SendStatus();

private:
    Routine Report();

    std::shared_ptr<DeviceMuteStatusConfig> m_config;
    std::shared_ptr<IAnalytics> m_analytics;
    std::shared_ptr<User> m_user;
    std::shared_ptr<Engine> m_engine;
    std::shared_ptr<FrameLoop> m_loop;
    RoutineHandle m_routine;
};

}  // namespace tidora
