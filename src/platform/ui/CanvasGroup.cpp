/*
 * Makes the group's alpha, interaction, touch and parent settings known to content files; they are
 * written through the setters, so an alpha of 1.5 passes the clamp in SetAlpha and is stored as 1.
 */
#include "platform/ui/CanvasGroup.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void CanvasGroup::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<CanvasGroup>("Tidora.UI.CanvasGroup", "Tidora.UI")
        .Property("m_alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
        .Property("m_interactable", &CanvasGroup::IsInteractable, &CanvasGroup::SetInteractable)
        .Property("m_blocksTouches", &CanvasGroup::BlocksTouches, &CanvasGroup::SetBlocksTouches)
        .Property("m_ignoreParentGroups", &CanvasGroup::IgnoresParentGroups,
                  &CanvasGroup::SetIgnoresParentGroups);
    components.Add<CanvasGroup>(registry);
}

}  // namespace tidora
