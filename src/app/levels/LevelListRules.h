#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/levels/LevelProblem.h"

namespace tidora {

class AssetCatalog;
class GameCoreConfig;

// A level template the game's list plays: sub-level `subLevel` of record `listIndex`.
struct ListedLevel {
    std::string levelId;
    std::string subLevel;
    size_t listIndex = 0;
    std::filesystem::path file;
};

// Holds the game's level list (`GameCoreConfig`, read from `configFile`) and its level table to
// what the game relies on: unique level ids, a repeatable level, and sub-levels in every record,
// each naming a table entry whose asset is in the catalogue. Problems point into `configFile`.
// The level templates the list reaches are added to `levels` in play order.
LevelProblems CheckLevelList(const GameCoreConfig& config, const std::string& configFile,
                             const AssetCatalog& catalog, std::vector<ListedLevel>& levels);

}  // namespace tidora
