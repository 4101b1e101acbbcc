/*
 * Registers the restart button as a HudButtonWidget type for content, binding the inherited
 * m_animator and m_buttonWidget through this class so that content can set them.
 */
#include "game/modes/RestartCupWidget.h"

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void RestartCupWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<RestartCupWidget>("Tidora.Game.RestartCupWidget", "Tidora.Game")
        .Base<HudButtonWidget>();
    components.Add<RestartCupWidget>(registry)
        .Reference("m_animator", &RestartCupWidget::m_animator)
        .Reference("m_buttonWidget", &RestartCupWidget::m_buttonWidget);
}

}  // namespace tidora
