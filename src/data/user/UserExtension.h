#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/user/User.h"

namespace tidora {

// Reads of the player's state that several screens share.
class UserExtension {
public:
    // The sub-level to play now, taken from `subLevelIds`: the sub-level ids of the level record
    // that the level sequence gives for the player's CurrentLevelIndex. Past the end (or before
    // the start) of the list the error is logged and the first sub-level is played; an empty
    // list logs the error and gives an empty id, which no level has.
    template <typename LevelId>
    static LevelId GetTargetLevelId(const User& user, const std::vector<LevelId>& subLevelIds) {
        const std::optional<size_t> index = TargetSubLevelIndex(user, subLevelIds.size());
        return index ? subLevelIds[*index] : LevelId{};
    }

    // Which of `subLevelCount` sub-levels GetTargetLevelId picks; none when there are none.
    static std::optional<size_t> TargetSubLevelIndex(const User& user, size_t subLevelCount);

    // The player's coins as the counters show them: "1.23 k" from a thousand on, `defaultFormat`
    // (a NumberFormat pattern) below.
    static std::string GetCoinsText(const User& user, std::string_view defaultFormat = "0");
};

}  // namespace tidora
