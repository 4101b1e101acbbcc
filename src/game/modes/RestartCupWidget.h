#pragma once

#include "game/level/HudButtonWidget.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// The HUD button that puts the cup's items back on the ribbon; it raises EventRestartCupClicked only while
// shown.
class RestartCupWidget : public HudButtonWidget {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    Event<>& EventRestartCupClicked() { return EventClicked; }
};

}  // namespace tidora
