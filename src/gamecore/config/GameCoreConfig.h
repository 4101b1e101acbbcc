#pragma once

#include <memory>
#include <vector>

#include "core/modules/ConfigAsset.h"
#include "gamecore/config/ResultScreenItem.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/LevelsConfigAddressable.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace tidora {

// How the game flows between levels, the level list and the level table. Registered in the
// application container with the level list and the table it holds.
class GameCoreConfig : public ConfigAssetOf<GameCoreConfig>, public RemoteConfig {
public:
    // The remote key of the debug-tools switch.
    static constexpr const char* DEBUG_TOOLS_REMOTE_KEY = "debug_console_enabled";

    bool UnloadLevelBeforeResult = false;
    bool LevelPreLoads = true;
    bool ShowMenu = true;
    bool ShowLevelOnMenu = false;
    bool ShowRateUs = true;
    bool ShowResultScreen = true;
    // Restarts granted per level.
    int Restarts = 0;
    bool m_debugToolsEnabled = false;
    std::shared_ptr<LevelsConfig> m_levelsConfig = std::make_shared<LevelsConfig>();
    std::shared_ptr<LevelsConfigAddressable> m_levelsConfigAddressable =
        std::make_shared<LevelsConfigAddressable>();
    // Countdown of the lose panel, in seconds.
    float m_retryTimerSeconds = 5.0f;
    std::vector<ResultScreenItem> m_resultScreenItems;
    bool m_showLosePanelOnLose = true;

    float RetryTimerSeconds() const { return m_retryTimerSeconds; }
    const std::vector<ResultScreenItem>& ResultScreenItems() const { return m_resultScreenItems; }
    bool ShowLosePanelOnLose() const { return m_showLosePanelOnLose; }

    void BindTo(DependencyContainer& container, const std::shared_ptr<ConfigAsset>& self) override;
    // Hands the level table and the container on to the level list.
    void Inject(DependencyContainer& container) override;

protected:
    void ListRemoteFields(RemoteFieldList& fields) override {
        fields.Bool(DEBUG_TOOLS_REMOTE_KEY, m_debugToolsEnabled);
    }
};

}  // namespace tidora
