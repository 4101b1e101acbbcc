#include "gamecore/levels/RepeatRandomLevelsConfig.h"

#include "core/utils/PredictableRandom.h"

namespace tidora {

const LevelConfig& RepeatRandomLevelsConfig::GetRepeatLevel(int level,
                                                            const std::vector<LevelConfig>& levels) {
    const std::vector<const LevelConfig*> repeatable = Repeatable(levels);
    int index = 0;
    {
        PredictableRandom scope(EngineRandom(), level);
        index = EngineRandom().Range(0, static_cast<int>(repeatable.size()));
    }
    return *repeatable[static_cast<size_t>(index)];
}

}  // namespace tidora
