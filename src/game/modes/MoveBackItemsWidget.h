#pragma once

#include "game/level/HudButtonWidget.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// The HUD button that sends the items above the rim back to the ribbon; it raises EventMoveBackItemsClicked
// only while shown.
class MoveBackItemsWidget : public HudButtonWidget {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    Event<>& EventMoveBackItemsClicked() { return EventClicked; }
};

}  // namespace tidora
