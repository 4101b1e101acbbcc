/*
 * Registers the toggle for content files; m_isOn is bound straight to its field, so loading it
 * bypasses SetIsOn, raises no event, and leaves the mark to OnCreated.
 */
#include "platform/ui/Toggle.h"

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/UiGraphic.h"  // completes the control's graphic reference

namespace tidora {

void Toggle::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<Toggle>("Tidora.UI.Toggle", "Tidora.UI")
        .Property("m_interactable", &UiControl::IsInteractable, &UiControl::SetInteractable)
        .Field("m_isOn", &Toggle::m_on);
    components.Add<Toggle>(registry).Reference("m_checkMark", &Toggle::m_mark);
}

}  // namespace tidora
