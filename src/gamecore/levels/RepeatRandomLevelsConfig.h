#pragma once

#include "gamecore/levels/RepeatLevelsConfig.h"

namespace tidora {

// A repeatable level drawn with the level index as the seed: one index always gives one level,
// and the game's own random sequence goes on as if nothing had been drawn.
class RepeatRandomLevelsConfig : public RepeatLevelsConfig {
public:
    const LevelRecord& GetRepeatLevel(int level, const std::vector<LevelRecord>& levels) override;
};

}  // namespace tidora
