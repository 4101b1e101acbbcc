/*
 * Draws a repeatable level from the shared generator inside a scope seeded with the level index.
 * Nothing is stored, so a changed list of repeatable levels can change the pick.
 */
#include "gamecore/levels/RepeatRandomLevelsConfig.h"

#include "core/utils/PredictableRandom.h"

namespace tidora {

const LevelRecord& RepeatRandomLevelsConfig::GetRepeatLevel(int level,
                                                            const std::vector<LevelRecord>& levels) {
    const std::vector<const LevelRecord*> repeatable = Repeatable(levels);
    int index = 0;
    {
        PredictableRandom scope(EngineRandom(), level);
        index = EngineRandom().Range(0, static_cast<int>(repeatable.size()));
    }
    return *repeatable[static_cast<size_t>(index)];
}

}  // namespace tidora
