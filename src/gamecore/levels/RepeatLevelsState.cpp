/*
 * Reads and writes the progress of a shuffled repeat order. A policy loads the state, asks
 * `StoredAnswer` first, and only without an answer draws from `remaining`, then calls `Record` and
 * `Save` in that order. The remaining indexes are stored as one text, which `JoinIndexes` writes
 * and `ParseIndexes` reads back.
 */
#include "gamecore/levels/RepeatLevelsState.h"

#include <charconv>

#include "gamecore/levels/LevelRecord.h"
#include "platform/log/Log.h"

namespace tidora {

namespace {

constexpr char SEPARATOR = ',';

std::string Key(std::string_view prefix, std::string_view member) {
    return std::string(prefix) + std::string(member);
}

}  // namespace

RepeatLevelsState RepeatLevelsState::Load(const IPreferences& preferences, std::string_view prefix) {
    RepeatLevelsState state;
    const std::string remainingKey = Key(prefix, "rlik");
    const std::string text = preferences.GetString(remainingKey, "");
    if (std::optional<std::deque<int>> indexes = ParseIndexes(text)) {
        state.remaining = std::move(*indexes);
    } else {
        Log::WarningFormat(
            "Levels: the stored remaining indexes '{0}' under '{1}' are not a comma-separated "
            "list of integers; the order is refilled",
            text.substr(0, 160), remainingKey);
    }
    state.lastIndex = preferences.GetInt(Key(prefix, "rlli"), 0);
    // With nothing stored this is -1, below every level index from 0 up, so the first request has
    // no stored answer and makes a pick.
    state.lastLevel = preferences.GetInt(Key(prefix, "rlll"), -1);
    state.previousIndex = preferences.GetInt(Key(prefix, "rlpi"), 0);
    return state;
}

void RepeatLevelsState::Save(IPreferences& preferences, std::string_view prefix) const {
    // The level comes last: a write cut short leaves the pick unmade, and it is made again.
    preferences.SetString(Key(prefix, "rlik"), JoinIndexes(remaining));
    preferences.SetInt(Key(prefix, "rlpi"), previousIndex);
    preferences.SetInt(Key(prefix, "rlli"), lastIndex);
    preferences.SetInt(Key(prefix, "rlll"), lastLevel);
}

// After `Record(4, 20)` and `Record(1, 21)`, level 21 answers 1, while level 20 and all earlier
// ones answer 4, given more than four repeatable levels. Only one step back is remembered.
std::optional<int> RepeatLevelsState::StoredAnswer(int level, int count) const {
    if (level == lastLevel) {
        return WrapIndex(lastIndex, count);
    }
    if (level < lastLevel) {
        return WrapIndex(previousIndex, count);
    }
    return std::nullopt;
}

void RepeatLevelsState::Record(int picked, int level) {
    // Must come before `lastIndex` is overwritten, or both fields would hold the new pick.
    previousIndex = lastIndex;
    lastIndex = picked;
    lastLevel = level;
}

std::optional<std::deque<int>> RepeatLevelsState::ParseIndexes(std::string_view text) {
    std::deque<int> indexes;
    if (text.empty()) {
        return indexes;
    }
    size_t start = 0;
    while (true) {
        // Without a further separator `find` gives `npos`, which `min` turns into the text's
        // length; that value ends the loop below.
        const size_t end = std::min(text.find(SEPARATOR, start), text.size());
        const std::string_view item = text.substr(start, end - start);
        int value = 0;
        const auto [stop, error] = std::from_chars(item.data(), item.data() + item.size(), value, 10);
        // `from_chars` stops at the first character that is no digit, so "3x" fails the `stop`
        // check and a number too large for int fails the `error` check. Empty items, as in "3,,1"
        // or "3,", are refused too.
        if (item.empty() || error != std::errc() || stop != item.data() + item.size()) {
            return std::nullopt;
        }
        indexes.push_back(value);
        if (end == text.size()) {
            return indexes;
        }
        start = end + 1;
    }
}

std::string RepeatLevelsState::JoinIndexes(const std::deque<int>& indexes) {
    std::string text;
    for (const int index : indexes) {
        if (!text.empty()) {
            text += SEPARATOR;
        }
        text += std::to_string(index);
    }
    return text;
}

}  // namespace tidora
