/*
 * Finds a level's asset key by its id, using the position of the matching entry in LevelInfos as
 * the position in Levels. The first entry with a given name wins.
 */
#include "gamecore/levels/LevelsConfigAddressable.h"

namespace tidora {

const LevelsConfigAddressable::LevelInfo* LevelsConfigAddressable::GetLevelInfo(
    std::string_view levelId) const {
    for (const LevelInfo& info : LevelInfos) {
        if (info.Name == levelId) {
            return &info;
        }
    }
    return nullptr;
}

const AssetKey* LevelsConfigAddressable::GetLevel(std::string_view levelId) const {
    const LevelInfo* info = GetLevelInfo(levelId);
    if (info == nullptr) {
        return nullptr;
    }
    const size_t position = static_cast<size_t>(info - LevelInfos.data());
    // An id whose position lies beyond a shorter Levels list counts as not found.
    return position < Levels.size() ? &Levels[position] : nullptr;
}

AssetKey LevelsConfigAddressable::GetLevelAsset(std::string_view levelId) const {
    const AssetKey* level = GetLevel(levelId);
    return level ? *level : AssetKey();
}

}  // namespace tidora
