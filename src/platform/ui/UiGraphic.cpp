#include "platform/ui/UiGraphic.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

// The colour and touch flag every graphic has; the graphics name this type as their base.
void UiGraphic::RegisterType(TypeRegistry& registry, ComponentTypes&) {
    registry.Register<UiGraphic>("Tidora.UI.UiGraphic", "Tidora.UI")
        .Property("m_color", &UiGraphic::GetColor, &UiGraphic::SetColor)
        .Property("m_touchTarget", &UiGraphic::IsTouchTarget, &UiGraphic::SetTouchTarget);
}

}  // namespace tidora
