/*
 * Plays the repeatable levels in a stored order whose first half is shuffled separately from its
 * second. A request is answered from the stored state if its pick was already made; otherwise the
 * next index is drawn, recorded and saved before the level is returned.
 */
#include "gamecore/levels/RepeatRandomHalfLevelsConfig.h"

#include <cmath>
#include <numeric>

#include "core/utils/ArrayExt.h"
#include "gamecore/levels/RepeatLevelsState.h"

namespace tidora {

namespace {

// Picks left over from a longer list are skipped; this bounds how many.
constexpr int MAX_DRAWS = 50;

// `from` is included and `to` is not; a `to` below `from` gives an empty list.
std::vector<int> Range(int from, int to) {
    std::vector<int> values(static_cast<size_t>(std::max(0, to - from)));
    std::iota(values.begin(), values.end(), from);
    return values;
}

// For a count of 5, half is ceil(2.5) = 3, so 0 to 2 come in some order before 3 and 4. For a
// count of 1 the second part is empty and is skipped.
std::deque<int> HalfShuffled(int count, int seed) {
    const int half = count < 2 ? 1 : static_cast<int>(std::ceil(count * 0.5));
    std::deque<int> order;
    for (const int index : ArrayExt::Shuffle(Range(0, half), seed)) {
        order.push_back(index);
    }
    if (count - half >= 1) {
        for (const int index : ArrayExt::Shuffle(Range(half, count), seed)) {
            order.push_back(index);
        }
    }
    return order;
}

}  // namespace

const LevelRecord& RepeatRandomHalfLevelsConfig::GetRepeatLevel(int level,
                                                                const std::vector<LevelRecord>& levels) {
    if (levels.size() == 1) {
        return levels.front();
    }
    const std::vector<const LevelRecord*> repeatable = Repeatable(levels);
    const int count = static_cast<int>(repeatable.size());
    RepeatLevelsState state = RepeatLevelsState::Load(Preferences(), KEY_PREFIX);
    // Asking again for the same level must not use up a draw.
    if (const std::optional<int> answer = state.StoredAnswer(level, count)) {
        return *repeatable[static_cast<size_t>(*answer)];
    }
    int picked = -1;
    for (int draw = 0; draw < MAX_DRAWS && picked < 0; ++draw) {
        if (state.remaining.empty()) {
            state.remaining = HalfShuffled(count, level);
        }
        const int index = state.remaining.front();
        state.remaining.pop_front();
        // If the list shrank from 8 levels to 5, a leftover 6 is dropped here and the loop draws
        // again.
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
