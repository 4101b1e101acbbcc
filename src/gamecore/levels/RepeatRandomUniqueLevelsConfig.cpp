/*
 * Plays the repeatable levels in a stored shuffled order and refills it when it runs out. A pick
 * already made is answered from the stored state; a new one is drawn from the front of the order,
 * recorded and saved before the level is returned.
 */
#include "gamecore/levels/RepeatRandomUniqueLevelsConfig.h"

#include <numeric>

#include "core/utils/ArrayExt.h"
#include "gamecore/levels/RepeatLevelsState.h"

namespace tidora {

namespace {

// Picks left over from a longer list are skipped; this bounds how many.
constexpr int MAX_DRAWS = 50;

// A permutation of 0 to `count` - 1, so each index comes up once per order.
std::deque<int> Shuffled(int count, int seed) {
    std::vector<int> indexes(static_cast<size_t>(count));
    std::iota(indexes.begin(), indexes.end(), 0);
    const std::vector<int> shuffled = ArrayExt::Shuffle(indexes, seed);
    return std::deque<int>(shuffled.begin(), shuffled.end());
}

}  // namespace

const LevelRecord& RepeatRandomUniqueLevelsConfig::GetRepeatLevel(int level,
                                                                  const std::vector<LevelRecord>& levels) {
    const std::vector<const LevelRecord*> repeatable = Repeatable(levels);
    const int count = static_cast<int>(repeatable.size());
    RepeatLevelsState state = RepeatLevelsState::Load(Preferences(), KEY_PREFIX);
    if (const std::optional<int> answer = state.StoredAnswer(level, count)) {
        return *repeatable[static_cast<size_t>(*answer)];
    }
    int picked = -1;
    for (int draw = 0; draw < MAX_DRAWS && picked < 0; ++draw) {
        if (state.remaining.empty()) {
            state.remaining = Shuffled(count, level);
        }
        int index = state.remaining.front();
        state.remaining.pop_front();
        // With a last pick of 2 and a new order 2, 0, 1, the 2 moves to the back, 0 is drawn and
        // 1, 2 remain. When nothing else remains the index is taken as it is, which lets a single
        // repeatable level repeat.
        if (!state.remaining.empty() && index == state.lastIndex) {
            // A new order never starts with the level just played.
            state.remaining.push_back(index);
            index = state.remaining.front();
            state.remaining.pop_front();
        }
        // Indexes stored for a longer list can lie past the present end; they are dropped and the
        // loop draws again.
        if (index >= 0 && index < count) {
            picked = index;
        }
    }
    if (picked < 0) {
        picked = 0;  // only after MAX_DRAWS stale indexes in a row
    }
    state.Record(picked, level);
    state.Save(Preferences(), KEY_PREFIX);
    return *repeatable[static_cast<size_t>(picked)];
}

}  // namespace tidora
