/*
 * Holds four switches for analytics events, all on by default, and ties each to the remote key
 * that can change it.
 */
#pragma once

#include "core/modules/ConfigAsset.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace tidora {

// Which game-core analytics events are sent; each switch has a remote key.
class GameCoreAnalyticsConfig : public ConfigAssetOf<GameCoreAnalyticsConfig>, public RemoteConfig {
public:
    bool SendEventGameStart = true;
    bool SendEventGameFail = true;
    bool SendEventCompleteLevel = true;
    bool SendEventCompleteLoad = true;

protected:
    // The fields are listed by reference to the members, so a remote value lands where readers of
    // the switches look.
    void ListRemoteFields(RemoteFieldList& fields) override {
        fields.Bool("send_event_game_start", SendEventGameStart);
        fields.Bool("send_event_game_fail", SendEventGameFail);
        fields.Bool("send_event_complete_level", SendEventCompleteLevel);
        fields.Bool("send_event_complete_load", SendEventCompleteLoad);
    }
};

}  // namespace tidora
