#pragma once

#include "gamecore/levels/RepeatLevelsConfig.h"

namespace tidora {

// A shuffled order of the repeatable levels in which the first half of them (in list order)
// always comes back before the second half; refilled, with the level index as the seed, when
// played through. Its state is stored under "rrhlc.".
class RepeatRandomHalfLevelsConfig : public RepeatLevelsConfig {
public:
    static constexpr const char* KEY_PREFIX = "rrhlc.";

    const LevelRecord& GetRepeatLevel(int level, const std::vector<LevelRecord>& levels) override;
};

}  // namespace tidora
