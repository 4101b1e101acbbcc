/*
 * Calls RegisterType on the four HUD button widgets and on TetrisMode, handing each the same
 * registry and component table, so one call makes all five types known.
 */
#include "game/modes/GameModesTypes.h"

#include "game/modes/MoveBackItemsWidget.h"
#include "game/modes/NextCupWidget.h"
#include "game/modes/NextLevelWidget.h"
#include "game/modes/RestartCupWidget.h"
#include "game/modes/TetrisMode.h"

namespace tidora {

void RegisterGameModesTypes(TypeRegistry& registry, ComponentTypes& components) {
    NextCupWidget::RegisterType(registry, components);
    NextLevelWidget::RegisterType(registry, components);
    RestartCupWidget::RegisterType(registry, components);
    MoveBackItemsWidget::RegisterType(registry, components);
    TetrisMode::RegisterType(registry, components);
}

}  // namespace tidora
