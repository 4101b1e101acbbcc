#pragma once

#include <memory>
#include <vector>

#include "core/modules/ConfigAsset.h"
#include "platform/random/Random.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace tidora {

// The reward multipliers of one 0-based level index, one per try (the last one for every later try).
struct LevelMultipliersItem {
    int m_level = 0;
    std::vector<int> m_multipliers;

    LevelMultipliersItem GetClone() const { return *this; }
};

// Reward multipliers per level. Remote keys "levels_multipliers_config_list" (the table) and
// "show_multiplier_each_level" (past the table, every n-th level gets one; 0: none).
class LevelMultipliersConfig : public ConfigAssetOf<LevelMultipliersConfig>, public RemoteConfig {
public:
    std::vector<LevelMultipliersItem> m_levelMultipliersItems;
    int m_showMultiplierEachLevel = 1;

    int GetLevelMultiplier(int level, int tryIndex);

    // Takes the engine's random generator, which picks an item for a level past the table.
    void Inject(DependencyContainer& container) override;
    void SetRandom(std::shared_ptr<Random> random) { m_random = std::move(random); }

protected:
    void ListRemoteFields(RemoteFieldList& fields) override;

private:
    std::shared_ptr<Random> m_random;
};

}  // namespace tidora
