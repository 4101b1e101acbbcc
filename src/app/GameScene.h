#pragma once

#include <string_view>

namespace tidora {

// The game scene (build index 1) is content (scenes/Game.json): the game core module's scene,
// loaded by the module system. Its components are the UI content types.
class GameScene {
public:
    static constexpr std::string_view NAME = "Game";
};

}  // namespace tidora
