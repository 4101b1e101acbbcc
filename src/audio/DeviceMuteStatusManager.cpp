/*
 * Reports to analytics, from a routine on the frame loop, whether the game can be heard.
 * Initialize starts the routine, which sends one status, waits the check period and repeats until
 * Dispose or the destructor stops it. Without a frame loop no routine starts, and without
 * analytics SendStatus does nothing.
 */
#include "audio/DeviceMuteStatusManager.h"

#include <cmath>

#include "audio/DeviceMuteStatusConfig.h"
#include "data/user/User.h"
#include "platform/container/DependencyContainer.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "services/analytics/AnalyticsEventNames.h"
#include "services/analytics/IAnalytics.h"

namespace tidora {

DeviceMuteStatusManager::DeviceMuteStatusManager(DependencyContainer& container)
    : m_config(container.TryResolve<DeviceMuteStatusConfig>()),
      m_analytics(container.TryResolve<IAnalytics>()),
      m_user(container.TryResolve<User>()),
      m_engine(container.TryResolve<Engine>()),
      m_loop(container.TryResolve<FrameLoop>()) {}

DeviceMuteStatusManager::~DeviceMuteStatusManager() {
    m_routine.Stop();
}

void DeviceMuteStatusManager::Initialize() {
    if (m_loop) {
        m_routine = m_loop->StartRoutine(Report());
    }
}

void DeviceMuteStatusManager::Dispose() {
    m_routine.Stop();
}

int DeviceMuteStatusManager::PeriodMilliseconds() const {
    float seconds = m_config ? m_config->CheckPeriod() : DeviceMuteStatusConfig::DEFAULT_CHECK_PERIOD;
    // Accepts periods above 0 and up to 86400 s, whose 86,400,000 ms still fit an int.
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > 86400) {
        Log::WarningFormat("DeviceMuteStatusConfig: a check period of {0} s cannot be used; {1} s is",
                           seconds, DeviceMuteStatusConfig::DEFAULT_CHECK_PERIOD);
        seconds = DeviceMuteStatusConfig::DEFAULT_CHECK_PERIOD;
    }
    // Rounding up keeps a tiny period from becoming 0: 0.0004 s is 0.4 ms and gives 1.
    return static_cast<int>(std::ceil(static_cast<double>(seconds) * 1000));
}

bool DeviceMuteStatusManager::IsMuted() const {
    const bool deviceMuted = m_engine && m_engine->AudioDevice().IsDeviceMuted();
    // A missing user or missing data counts as sound off, so the status is muted; a missing engine
    // counts as a device that is not muted.
    const bool soundEnabled = m_user && m_user->Data() && m_user->Data()->SoundEnabled;
    return deviceMuted || !soundEnabled;
}

void DeviceMuteStatusManager::SendStatus() {
    if (m_analytics) {
        m_analytics->CustomEvent(AnalyticsEventNames::GAME_SOUND_STATUS,
                                 AnalyticsParameters{{IS_MUTED, std::string(IsMuted() ? "true" : "false")}},
                                 AnalyticsType::Default, true);
    }
}

Routine DeviceMuteStatusManager::Report() {
    // Read once before the loop, so a later change of the configuration does not alter a running
    // routine, and an unusable period is not logged again at each report.
    const float period = static_cast<float>(PeriodMilliseconds()) / 1000;
    for (;;) {
        SendStatus();
        co_await WaitSeconds{period};
    }
}

}  // namespace tidora
