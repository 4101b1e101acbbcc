/*
 * Picks the reward multiplier for a level and try: from the level's own table item, or past the
 * table from a randomly picked item on every n-th level. Whatever finds no multiplier gives the
 * neutral 1.
 */
#include "gamecore/levels/LevelMultipliersConfig.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace tidora {

int LevelMultipliersConfig::GetLevelMultiplier(int level, int tryIndex) {
    if (m_levelMultipliersItems.empty()) {
        return 1;
    }
    const LevelMultipliersItem* item = nullptr;
    int maxLevel = m_levelMultipliersItems.front().m_level;
    for (const LevelMultipliersItem& candidate : m_levelMultipliersItems) {
        if (item == nullptr && candidate.m_level == level) {
            item = &candidate;
        }
        maxLevel = std::max(maxLevel, candidate.m_level);
    }
    if (item == nullptr) {
        // With a highest table level of 9 and a step of 3, level 10 has distance 2 and gives 1,
        // while levels 11, 14 and 17 have distances 3, 6 and 9 and draw an item.
        const long long distance = static_cast<long long>(level) + 1 - maxLevel;
        if (distance <= 0) {
            return 1;  // a gap inside the table
        }
        if (m_showMultiplierEachLevel == 0 || distance % m_showMultiplierEachLevel != 0) {
            return 1;
        }
        if (!m_random) {
            m_random = std::make_shared<Random>();
        }
        const int position = m_random->Range(0, static_cast<int>(m_levelMultipliersItems.size()));
        item = &m_levelMultipliersItems[static_cast<size_t>(position)];
    }
    if (item->m_multipliers.empty()) {
        return 1;
    }
    // For multipliers {3, 2}, try 0 gives 3, tries 1 and 5 give 2, and a negative try counts as
    // the first.
    const size_t index = static_cast<size_t>(std::max(tryIndex, 0));
    return index < item->m_multipliers.size() ? item->m_multipliers[index] : item->m_multipliers.back();
}

void LevelMultipliersConfig::Inject(DependencyContainer& container) {
    if (std::shared_ptr<Engine> engine = container.TryResolve<Engine>()) {
        // The aliasing pointer shares ownership of the engine while pointing at its generator, so
        // the generator cannot vanish first.
        m_random = std::shared_ptr<Random>(engine, &engine->GetRandom());
    }
}

void LevelMultipliersConfig::ListRemoteFields(RemoteFieldList& fields) {
    fields.Json("levels_multipliers_config_list", m_levelMultipliersItems);
    fields.Int("show_multiplier_each_level", m_showMultiplierEachLevel);
}

}  // namespace tidora
