#pragma once

#include "gamecore/levels/RepeatLevelsConfig.h"

namespace tidora {

// Every repeatable level once in a shuffled order, then a new order (seeded with the level
// index) that does not start with the level just played. Its state is stored under "rrulc.".
class RepeatRandomUniqueLevelsConfig : public RepeatLevelsConfig {
public:
    static constexpr const char* KEY_PREFIX = "rrulc.";

    const LevelRecord& GetRepeatLevel(int level, const std::vector<LevelRecord>& levels) override;
};

}  // namespace tidora
