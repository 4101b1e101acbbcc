#pragma once

#include "game/level/HudButtonWidget.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// The HUD button that leaves the cup at its pass mark; it raises EventNextCupClicked only while shown.
class NextCupWidget : public HudButtonWidget {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    Event<>& EventNextCupClicked() { return EventClicked; }
};

}  // namespace tidora
