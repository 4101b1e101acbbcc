/*
 * Makes Button known to content files under its full name, exposing the interactable flag it
 * inherits from UiControl, and adds it to the component types.
 */
#include "platform/ui/Button.h"

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/UiGraphic.h"  // completes the control's graphic reference

namespace tidora {

void Button::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<Button>("Tidora.UI.Button", "Tidora.UI")
        .Property("m_interactable", &UiControl::IsInteractable, &UiControl::SetInteractable);
    components.Add<Button>(registry);
}

}  // namespace tidora
