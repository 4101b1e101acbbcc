/*
 * Supplies the two steps of repeating a level list: choosing the candidates and wrapping a
 * position into their range.
 */
#include "gamecore/levels/LevelRecord.h"

#include "platform/log/Log.h"

namespace tidora {

std::vector<const LevelRecord*> RepeatableLevels(const std::vector<LevelRecord>& levels, bool& warned) {
    std::vector<const LevelRecord*> repeatable;
    for (const LevelRecord& level : levels) {
        if (level.RepeatLevel) {
            // The pointers refer into the caller's list and are valid only until that list
            // changes.
            repeatable.push_back(&level);
        }
    }
    if (repeatable.empty() && !levels.empty()) {
        if (!warned) {
            warned = true;
            Log::WarningFormat("Levels: none of the {0} levels is marked repeatable; all of them repeat",
                               levels.size());
        }
        for (const LevelRecord& level : levels) {
            repeatable.push_back(&level);
        }
    }
    return repeatable;
}

int WrapIndex(long long value, int count) {
    // The C++ remainder takes the sign of the value: for count 5, 7 gives 2, while -1 gives -1 and
    // is lifted to 4.
    const long long wrapped = value % count;
    return static_cast<int>(wrapped < 0 ? wrapped + count : wrapped);
}

}  // namespace tidora
