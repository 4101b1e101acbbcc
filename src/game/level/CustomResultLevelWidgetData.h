#pragma once

#include <string>

#include "gamecore/result/ResultWidgetData.h"

namespace tidora {

// The level and sub-level numbers the HUD and the win screen show, both one-based.
struct CustomResultLevelWidgetData : ResultLevelWidgetData {
    CustomResultLevelWidgetData() = default;
    CustomResultLevelWidgetData(int levelNumber, int sublevelNumber) : SublevelNumber(sublevelNumber) {
        LevelNumber = levelNumber;
    }

    int SublevelNumber = 0;

    // "{0}-{1}": "3-2" for the second sub-level of level 3.
    std::string ToString() const;
};

}  // namespace tidora
