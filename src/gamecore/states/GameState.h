#pragma once

namespace tidora {

// The names of the triggers and integer parameters of the game's state graph. The graph is
// authored content (animation/GameStates.json) and its code uses only these names.
struct GameState {
    static constexpr const char* OnNext = "OnNext";
    static constexpr const char* ToMenu = "OnMenu";
    static constexpr const char* OnLevelFail = "OnLevelFail";
    static constexpr const char* OnLevelRestart = "OnLevelRestart";
    static constexpr const char* OnLevelComplete = "OnLevelComplete";

    struct Parameters {
        // Restarts left in the level being played.
        static constexpr const char* Restarts = "restarts";
        // Sub-levels of the level still to play.
        static constexpr const char* SubLevels = "sublevels";
    };
};

}  // namespace tidora
