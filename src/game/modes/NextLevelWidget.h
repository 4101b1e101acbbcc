#pragma once

#include "game/level/HudButtonWidget.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// The HUD button that leaves the last cup at its pass mark; it raises EventNextLevelClicked only while shown.
class NextLevelWidget : public HudButtonWidget {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    Event<>& EventNextLevelClicked() { return EventClicked; }
};

}  // namespace tidora
