/*
 * Walks the game's level list record by record, looks each sub-level up in the level table and
 * then in the asset catalogue, and collects the template files it reaches. Problems are gathered
 * without stopping the walk, so one run can report several. Only a missing config part or an empty
 * list ends it early, as there is nothing to walk.
 */
#include "app/levels/LevelListRules.h"

#include <set>

#include "gamecore/config/GameCoreConfig.h"
#include "platform/content/AssetCatalog.h"

namespace tidora {

LevelProblems CheckLevelList(const GameCoreConfig& config, const std::string& configFile,
                             const AssetCatalog& catalog, std::vector<ListedLevel>& levels) {
    LevelProblems problems;
    auto problem = [&](std::string path, std::string message) {
        problems.push_back(LevelProblem{configFile, std::move(path), std::move(message)});
    };
    if (!config.m_levelsConfig || !config.m_levelsConfigAddressable) {
        problem("$", "the level list or the level table is missing");
        return problems;
    }
    const std::vector<LevelRecord>& records = config.m_levelsConfig->Levels;
    const LevelsConfigAddressable& table = *config.m_levelsConfigAddressable;
    const std::string list = "$.m_levelsConfig.Levels";
    if (records.empty()) {
        problem(list, "the level list is empty");
        return problems;
    }
    bool repeatable = false;
    std::set<std::string> ids;
    for (size_t index = 0; index < records.size(); ++index) {
        const LevelRecord& record = records[index];
        const std::string at = list + "[" + std::to_string(index) + "]";
        repeatable = repeatable || record.RepeatLevel;
        // The insert reports false for an id already seen; the record's sub-levels are still
        // checked and listed.
        if (!ids.insert(record.LevelId).second) {
            problem(at + ".level_id", "level id '" + record.LevelId + "' is repeated");
        }
        if (record.SubLevels.empty()) {
            problem(at, "level '" + record.LevelId + "' has no sub-levels");
        }
        for (size_t s = 0; s < record.SubLevels.size(); ++s) {
            const std::string& subLevel = record.SubLevels[s];
            const std::string subAt = at + ".sublevel_ids[" + std::to_string(s) + "]";
            const LevelsConfigAddressable::LevelInfo* info = table.GetLevelInfo(subLevel);
            const AssetKey* key = table.GetLevel(subLevel);
            // An info without a key means that the name is in the table but has no asset at its
            // position, the case the bracketed note tells apart.
            if (info == nullptr || key == nullptr) {
                problem(subAt, "sub-level '" + subLevel + "' has no asset in the level table" +
                                   (info ? " (its lists are not of one length)" : ""));
                continue;
            }
            // The info points into LevelInfos, so subtracting the start gives its position, which
            // is also the asset's position in Levels: the third info gives 2, and the path ends in
            // Levels[2].
            const size_t entry = static_cast<size_t>(info - table.LevelInfos.data());
            const CatalogEntry* asset = catalog.FindByKey(*key);
            if (asset == nullptr) {
                problem(
                    "$.m_levelsConfigAddressable.Levels[" + std::to_string(entry) + "]",
                    "the asset " + key->Text() + " of sub-level '" + subLevel + "' is not in the catalogue");
                continue;
            }
            // Appended to what the caller passed in, and only once both lookups succeed;
            // sub-levels of one record share its index.
            levels.push_back(ListedLevel{record.LevelId, subLevel, index, catalog.PathOf(*asset)});
        }
    }
    if (!repeatable) {
        problem(list, "no level is repeatable (repeat_level): nothing can be played after the list");
    }
    return problems;
}

}  // namespace tidora
