/*
 * Picks the sub-level to play from the player's stored indexes and turns the coin count into
 * counter text, without changing the record.
 */
#include "data/user/UserExtension.h"

#include "core/utils/GameStrings.h"
#include "platform/log/Log.h"

namespace tidora {

std::optional<size_t> UserExtension::TargetSubLevelIndex(const User& user, size_t subLevelCount) {
    const UserModel& data = *user.Data();
    const int levelIndex = data.CurrentLevelIndex.Value();
    const int subLevelIndex = data.CurrentSubLevel.Value();
    // With 3 sub-levels a stored 2 is returned as it is, while 3 or -1 is logged and becomes 0.
    if (subLevelIndex >= 0 && static_cast<size_t>(subLevelIndex) < subLevelCount) {
        return static_cast<size_t>(subLevelIndex);
    }
    Log::ErrorFormat("Can't start levelIndex({0}) with subLevelIndex({1}), because total sublevels {2}",
                     levelIndex, subLevelIndex, subLevelCount);
    // In an empty list even index 0 is out of range, so the caller gets none.
    if (subLevelCount == 0) {
        return std::nullopt;
    }
    return 0;
}

std::string UserExtension::GetCoinsText(const User& user, std::string_view defaultFormat) {
    return GameStrings::GetMoneyShortVariant(user.CoinsCount(), defaultFormat);
}

}  // namespace tidora
