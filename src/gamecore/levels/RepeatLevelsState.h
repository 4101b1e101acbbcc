#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/IPreferences.h"

namespace tidora {

// The stored state of a shuffled repeat order, in four preferences keys under one prefix
// ("rrhlc." → "rrhlc.rlik", "rrhlc.rlli", "rrhlc.rlll", "rrhlc.rlpi"). Indexes are positions in
// the list of repeatable levels.
struct RepeatLevelsState {
    // Still to be played, in order; stored as decimal integers joined by ",", empty for none.
    std::deque<int> remaining;
    int lastIndex = 0;
    // The level index the last pick was made for; -1 before the first pick.
    int lastLevel = -1;
    int previousIndex = 0;

    // A remaining-index text that is not a comma-separated list of integers is logged and read
    // as empty, so that the next pick refills instead of failing on every start.
    static RepeatLevelsState Load(const IPreferences& preferences, std::string_view prefix);
    void Save(IPreferences& preferences, std::string_view prefix) const;

    // What a pick already made answers again, as an index among `count` repeatable levels: the
    // last pick for its own level, the one before it for an earlier level (a stored index from a
    // longer list is wrapped rather than read past the end). None for a level not yet picked.
    std::optional<int> StoredAnswer(int level, int count) const;
    // Takes `picked` as the pick for `level`; the last pick becomes the previous one.
    void Record(int picked, int level);

    // The integers of "3,0,12"; none for a text that is anything else ("" is an empty list).
    static std::optional<std::deque<int>> ParseIndexes(std::string_view text);
    static std::string JoinIndexes(const std::deque<int>& indexes);
};

}  // namespace tidora
