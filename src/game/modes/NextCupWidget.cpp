/*
 * Ties the next-cup button to its content type name and HudButtonWidget base; the two references
 * it exposes, m_animator and m_buttonWidget, are inherited.
 */
#include "game/modes/NextCupWidget.h"

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void NextCupWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<NextCupWidget>("Tidora.Game.NextCupWidget", "Tidora.Game").Base<HudButtonWidget>();
    components.Add<NextCupWidget>(registry)
        .Reference("m_animator", &NextCupWidget::m_animator)
        .Reference("m_buttonWidget", &NextCupWidget::m_buttonWidget);
}

}  // namespace tidora
