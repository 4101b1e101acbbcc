#include "gamecore/config/GameCoreConfig.h"

namespace tidora {

void GameCoreConfig::BindTo(DependencyContainer& container, const std::shared_ptr<ConfigAsset>& self) {
    ConfigAssetOf<GameCoreConfig>::BindTo(container, self);
    if (m_levelsConfig) {
        container.Bind<LevelsConfig>().FromInstance(m_levelsConfig);
    }
    if (m_levelsConfigAddressable) {
        container.Bind<LevelsConfigAddressable>().FromInstance(m_levelsConfigAddressable);
        // The level loaders find level assets by id through the table.
        container.Bind<ILevelAssetTable>().FromInstance(m_levelsConfigAddressable);
    }
}

void GameCoreConfig::Inject(DependencyContainer& container) {
    if (!m_levelsConfig) {
        m_levelsConfig = std::make_shared<LevelsConfig>();  // content set it to null
    }
    m_levelsConfig->SetKnownLevels(m_levelsConfigAddressable);
    m_levelsConfig->Inject(container);
}

}  // namespace tidora
