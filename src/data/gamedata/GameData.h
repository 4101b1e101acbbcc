#pragma once

#include <memory>
#include <vector>

namespace tidora {

// Attempts at one play mode, keyed by a hash of the mode's name (GameDataModel::ModeNameHash).
struct SublevelAttemptsItem {
    int ModeNameHashcode = 0;
    int SublevelAttemptsCount = 0;
};

// The game's stored progress record.
struct GameData {
    // Attempts at the current level, kept by the level.
    int LevelAttemptsCount = 0;
    // Held by pointer, so that an entry handed out stays valid while more are added.
    std::vector<std::shared_ptr<SublevelAttemptsItem>> SublevelAttemptsItems;
    bool IsTutorTinderCompleted = false;
    bool IsTutorStickerCompleted = false;
    bool IsTutorLunchboxCompleted = false;
};

}  // namespace tidora
