/*
 * Makes the next-level button loadable from content as a HudButtonWidget, with its inherited
 * animator and button references bound by the field names used there.
 */
#include "game/modes/NextLevelWidget.h"

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void NextLevelWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<NextLevelWidget>("Tidora.Game.NextLevelWidget", "Tidora.Game").Base<HudButtonWidget>();
    components.Add<NextLevelWidget>(registry)
        .Reference("m_animator", &NextLevelWidget::m_animator)
        .Reference("m_buttonWidget", &NextLevelWidget::m_buttonWidget);
}

}  // namespace tidora
