#pragma once

#include <string>
#include <vector>

namespace tidora {

// One level of the level list (`LevelsConfig::LevelConfig`): a short sequence of sub-levels, each
// named by a level id of the addressable level table. Remote values and authored content use the
// same member names ("level_id", "repeat_level", "sublevel_ids").
struct LevelRecord {
    std::string LevelId;
    // May be picked again once the list has been played through.
    bool RepeatLevel = true;
    std::vector<std::string> SubLevels;
};

// The levels a repeat policy picks from: those marked repeatable, in list order. A list with
// none marked (which the remote check refuses and the content check reports) repeats all of its
// levels rather than find nothing; `warned` makes that warning come once per owner.
std::vector<const LevelRecord*> RepeatableLevels(const std::vector<LevelRecord>& levels, bool& warned);

// `value` mod `count` in [0, count); `count` must be positive.
int WrapIndex(long long value, int count);

}  // namespace tidora
