#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gamecore/loading/ILevelAssetTable.h"
#include "platform/content/AssetKey.h"

namespace tidora {

// Level ids to the assets of their level objects: `LevelInfos[i]` describes `Levels[i]`.
class LevelsConfigAddressable : public ILevelAssetTable {
public:
    struct LevelInfo {
        // The level id that level lists name as a sub-level.
        std::string Name;
        // Authored; the loader decides by the kind of asset instead.
        bool NeedInstantiate = false;
    };

    std::vector<AssetKey> Levels;
    std::vector<LevelInfo> LevelInfos;

    // The first entry named `levelId`; null when there is none (the caller reports it).
    const LevelInfo* GetLevelInfo(std::string_view levelId) const;
    // The asset of that entry; null when the id is unknown or the two lists are not of one length.
    const AssetKey* GetLevel(std::string_view levelId) const;
    bool HasLevel(std::string_view levelId) const { return GetLevel(levelId) != nullptr; }
    // What the level loader asks: the asset, or an empty key.
    AssetKey GetLevelAsset(std::string_view levelId) const override;
};

}  // namespace tidora
