#pragma once

#include "gamecore/levels/RepeatLevelsConfig.h"

namespace tidora {

// The repeatable levels in list order, over and over.
class RepeatQueueLevelsConfig : public RepeatLevelsConfig {
public:
    const LevelRecord& GetRepeatLevel(int level, const std::vector<LevelRecord>& levels) override;
};

}  // namespace tidora
