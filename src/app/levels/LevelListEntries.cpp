/*
 * Turns a level's number and key into the lines that the game's catalogue and config need, and
 * derives that key from the run's seed. Add appends one line to each of four lists, so as long as
 * only Add fills them, a position in one list is the same level in the others. Text then joins the
 * lists into headed groups in a fixed order.
 */
#include "app/levels/LevelListEntries.h"

#include <cstdio>

namespace tidora {

namespace {

// A 64-bit mixing step with good avalanche: nearby seeds and numbers give unrelated keys.
uint64_t Mix(uint64_t value) {
    // Each step can be undone (an addition, multiplications by odd numbers, xors with a shifted
    // copy), so two different inputs never give the same output.
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

// At least two digits: 7 gives 07 and 123 stays 123.
std::string Padded(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

}  // namespace

std::string LevelListEntries::KeyFor(uint32_t seed, int number) {
    // Seed and number fill separate halves, so no two pairs share a base; as Mix is one-to-one,
    // the first half of the key already differs between them.
    const uint64_t base = (uint64_t{seed} << 32) | static_cast<uint32_t>(number);
    const uint64_t high = Mix(base ^ 0x4c6576656c4b6579ull);
    const uint64_t low = Mix(high ^ base);
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return text;
}

std::string LevelListEntries::IdFor(int number) {
    return "level_" + Padded(number);
}

void LevelListEntries::Add(int number, const std::string& key) {
    const std::string padded = Padded(number);
    const std::string id = IdFor(number);
    catalog.push_back("{\"key\": \"" + key + "\", \"name\": \"Level." + padded +
                      "\", \"location\": \"templates/levels/Level" + padded +
                      ".json\", \"kind\": \"ObjectTemplate\"},");
    levels.push_back("{\"level_id\": \"" + id + "\", \"repeat_level\": true, \"sublevel_ids\": [\"" + id +
                     "\"]},");
    tableAssets.push_back("{\"$asset\": \"" + key + "\"},");
    tableInfos.push_back("{\"Name\": \"" + id + "\", \"NeedInstantiate\": true},");
}

std::string LevelListEntries::Text() const {
    std::string text;
    const auto group = [&text](const char* where, const std::vector<std::string>& lines) {
        text += where;
        text += "\n";
        for (const std::string& line : lines) {
            text += "  " + line + "\n";
        }
    };
    group("catalog.json, \"assets\":", catalog);
    group("configs/gamecore/GameCoreConfig.json, m_levelsConfig.Levels:", levels);
    group(
        "configs/gamecore/GameCoreConfig.json, m_levelsConfigAddressable.Levels (same position as "
        "LevelInfos):",
        tableAssets);
    group("configs/gamecore/GameCoreConfig.json, m_levelsConfigAddressable.LevelInfos:", tableInfos);
    return text;
}

}  // namespace tidora
