#include "gamecore/levels/RepeatQueueLevelsConfig.h"

namespace tidora {

const LevelRecord& RepeatQueueLevelsConfig::GetRepeatLevel(int level,
                                                           const std::vector<LevelRecord>& levels) {
    const std::vector<const LevelRecord*> repeatable = Repeatable(levels);
    const int count = static_cast<int>(repeatable.size());
    const LevelRecord& picked = *repeatable[static_cast<size_t>(
        WrapIndex(static_cast<long long>(level) - static_cast<long long>(levels.size()), count))];
    // The list's own entry of that id (level ids are unique, so normally the same one).
    for (const LevelRecord& candidate : levels) {
        if (candidate.LevelId == picked.LevelId) {
            return candidate;
        }
    }
    return picked;
}

}  // namespace tidora
