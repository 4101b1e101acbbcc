#pragma once

#include "core/modules/ConfigAsset.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace tidora {

// How often the mute report is sent. An authored value; no remote key changes it.
// In content: {"$type": "Tidora.Audio.DeviceMuteStatusConfig", "m_checkPeriod": 60}
class DeviceMuteStatusConfig : public ConfigAssetOf<DeviceMuteStatusConfig>, public RemoteConfig {
public:
    static constexpr float DEFAULT_CHECK_PERIOD = 60;

    // Seconds between two reports.
    float CheckPeriod() const { return m_checkPeriod; }

    float m_checkPeriod = DEFAULT_CHECK_PERIOD;

protected:
    void ListRemoteFields(RemoteFieldList&) override {}
};

}  // namespace tidora
