#pragma once

#include <string_view>

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// The game scene (build index 1) is content (scenes/Game.json): the game core module's scene,
// loaded by the module system. This registers the components its file names.
class GameScene {
public:
    static constexpr std::string_view NAME = "Game";

    static void RegisterTypes(TypeRegistry& registry, ComponentTypes& components);
};

}  // namespace tidora
