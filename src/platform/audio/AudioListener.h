#pragma once

#include "platform/scene/Component.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Where the game is heard from: the camera that carries it. The game's sounds are not placed in
// space, so a listener only says whether anyone is listening; with none enabled in any scene
// the sources still play (the device has one listener of its own).
class AudioListener : public Component {
public:
    // Makes the type known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);
};

}  // namespace tidora
