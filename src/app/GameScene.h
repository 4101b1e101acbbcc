#pragma once

#include <string_view>

#include "platform/container/DependencyContainer.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

// The game scene (build index 1). The game itself arrives as modules shown into it; for now it
// holds its own container and the title.
class GameScene {
public:
    static constexpr std::string_view NAME = "Game";

    static void Build(SceneManager& scenes, Scene& scene, DependencyContainer& project);
};

}  // namespace tidora
