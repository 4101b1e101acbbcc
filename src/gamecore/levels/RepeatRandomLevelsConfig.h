#pragma once

#include "gamecore/levels/RepeatLevelsConfig.h"

namespace tidora {

// A repeatable level drawn with the level index as the seed: one index always gives one level,
// and the game's own random sequence goes on as if nothing had been drawn.
class RepeatRandomLevelsConfig : public RepeatLevelsConfig {
public:
    const LevelConfig& GetRepeatLevel(int level, const std::vector<LevelConfig>& levels) override;
};

}  // namespace tidora
