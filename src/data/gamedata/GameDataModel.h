#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/DataModel.h"
#include "data/IAutoBindDataModel.h"
#include "data/gamedata/GameData.h"

namespace tidora {

// The game's progress model, bound without an installer naming it. Saved by the level, its modes
// and the level-complete state after they change it.
class GameDataModel : public DataModelOf<GameData>, public IAutoBindDataModel {
public:
    // Not stored: seconds since the application started at which the current level and sub-level
    // began.
    float LevelStartTime = 0;
    float SublevelStartTime = 0;

    // The attempts entry of the mode whose scene object is named `modeName`; an entry with count
    // 0 is added the first time a mode is seen. Does not save.
    std::shared_ptr<SublevelAttemptsItem> GetSublevelAttemptsItem(std::string_view modeName);

    // The hash stored in ModeNameHashcode: 32-bit FNV-1a of the name's bytes, the same on every
    // run and platform.
    static int32_t ModeNameHash(std::string_view modeName);
};

}  // namespace tidora
