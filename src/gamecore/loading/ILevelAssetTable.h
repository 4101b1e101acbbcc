#pragma once

#include <string_view>

#include "platform/content/AssetKey.h"

namespace tidora {

// Where a level id's asset is: the table of level ids and level assets of the game's
// configuration. The level loader needs nothing more of the level list.
class ILevelAssetTable {
public:
    virtual ~ILevelAssetTable() = default;
    // The asset key of the level with that id; an empty key when the table has no such level.
    virtual AssetKey GetLevelAsset(std::string_view levelId) const = 0;
};

}  // namespace tidora
