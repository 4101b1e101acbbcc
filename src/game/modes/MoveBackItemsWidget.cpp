/*
 * Registers the move-back button under its content type name with HudButtonWidget as its base, and
 * lets content fill two inherited references, m_animator and m_buttonWidget.
 */
#include "game/modes/MoveBackItemsWidget.h"

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void MoveBackItemsWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<MoveBackItemsWidget>("Tidora.Game.MoveBackItemsWidget", "Tidora.Game")
        .Base<HudButtonWidget>();
    components.Add<MoveBackItemsWidget>(registry)
        .Reference("m_animator", &MoveBackItemsWidget::m_animator)
        .Reference("m_buttonWidget", &MoveBackItemsWidget::m_buttonWidget);
}

}  // namespace tidora
