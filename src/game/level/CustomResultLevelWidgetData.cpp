/*
 * Joins the level and sub-level numbers into one dash-separated text.
 */
#include "game/level/CustomResultLevelWidgetData.h"

#include <fmt/format.h>

namespace tidora {

std::string CustomResultLevelWidgetData::ToString() const {
    return fmt::format("{0}-{1}", LevelNumber, SublevelNumber);
}

}  // namespace tidora
