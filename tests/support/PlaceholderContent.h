#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace tidora::test {

// Copies the shipped content to `content` with every level of the level list made the
// placeholder level (templates/levels/PlaceholderLevel.json), so that a test of the game's flow
// does not depend on the levels the game ships. The placeholder has no win screen of its own, so
// the copy shows the result screen when a level ends, as the game did before its modes showed one.
inline void CopyContentPlayingOnlyThePlaceholderLevel(const std::filesystem::path& content) {
    const char* env = std::getenv("TIDORA_ASSETS");
    std::filesystem::copy(env ? env : "assets", content, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = content / "configs/gamecore/GameCoreConfig.json";
    nlohmann::ordered_json config = nlohmann::ordered_json::parse(std::ifstream(file));
    for (auto& level : config["m_levelsConfig"]["Levels"]) {
        level["sublevel_ids"] = {"placeholder_level"};
    }
    // The placeholder level stays among the level objects the list's names are found in.
    nlohmann::ordered_json& objects = config["m_levelsConfigAddressable"];
    bool listed = false;
    for (const auto& info : objects["LevelInfos"]) {
        listed = listed || info.value("Name", "") == "placeholder_level";
    }
    if (!listed) {
        objects["Levels"].push_back({{"$asset", "1e7e1000000000000000000000000001"}});
        objects["LevelInfos"].push_back({{"Name", "placeholder_level"}, {"NeedInstantiate", true}});
    }
    config["m_resultScreenItems"] =
        nlohmann::ordered_json::array({{{"m_resultType", 1}, {"m_onDefeat", true}, {"m_onWin", true}}});
    std::ofstream(file) << config.dump(2);
}

}  // namespace tidora::test
