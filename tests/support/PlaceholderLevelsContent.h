#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/AssetCatalog.h"
#include "support/TempPath.h"

namespace tidora::test {

// A copy of the shipped content whose level list plays the placeholder level five times over (the
// first level not repeatable), for tests of the game's loop that finish levels by a tap or the
// placeholder's timer rather than by restocking cups. Removes its folder when it goes.
class PlaceholderLevelsContent {
public:
    PlaceholderLevelsContent() {
        const std::filesystem::path folder = MakeTempFolder("tidora-placeholder-levels");
        if (folder.empty()) {
            return;
        }
        m_root = folder / "assets";
        std::filesystem::copy(AssetCatalog::DefaultRoot(), m_root, std::filesystem::copy_options::recursive);
        const std::filesystem::path config = m_root / "configs/gamecore/GameCoreConfig.json";
        nlohmann::ordered_json document;
        {
            std::ifstream in(config);
            document = nlohmann::ordered_json::parse(in, nullptr, false);
        }
        if (document.is_discarded()) {
            m_root.clear();
            return;
        }
        nlohmann::ordered_json levels = nlohmann::ordered_json::array();
        for (int number = 1; number <= 5; ++number) {
            levels.push_back({{"level_id", "level_0" + std::to_string(number)},
                              {"repeat_level", number > 1},
                              {"sublevel_ids", {"placeholder_level"}}});
        }
        document["m_levelsConfig"]["Levels"] = levels;
        std::ofstream(config) << document.dump(2);
    }
    ~PlaceholderLevelsContent() {
        if (!m_root.empty()) {
            std::filesystem::remove_all(m_root.parent_path());
        }
    }
    PlaceholderLevelsContent(const PlaceholderLevelsContent&) = delete;
    PlaceholderLevelsContent& operator=(const PlaceholderLevelsContent&) = delete;

    // The content folder; empty when it could not be made.
    const std::filesystem::path& Root() const { return m_root; }

private:
    std::filesystem::path m_root;
};

}  // namespace tidora::test
