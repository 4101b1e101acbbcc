#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tidora {

// What the game's list needs to play generated levels, as lines in the form of the shipped files:
// the catalogue entry of each level template (`catalog.json`, address name "Level.11", location
// under templates/levels), its list entry, its asset in the level table and the table's name for
// it (`configs/gamecore/GameCoreConfig.json`: `Levels`, `m_levelsConfigAddressable.Levels` and
// `LevelInfos`, the last two at the same position).
struct LevelListEntries {
    std::vector<std::string> catalog;
    std::vector<std::string> levels;
    std::vector<std::string> tableAssets;
    std::vector<std::string> tableInfos;

    void Add(int number, const std::string& key);
    // The four groups, each under a line that says where it goes.
    std::string Text() const;

    // A catalogue key for level `number` of a run with `seed`: 32 hex digits, the same on every
    // machine, different for another seed or number.
    static std::string KeyFor(uint32_t seed, int number);
    // "level_11"
    static std::string IdFor(int number);
};

}  // namespace tidora
