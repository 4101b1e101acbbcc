/*
 * Hands the registry and the component table to each UI component's own RegisterType(), so a
 * content file can name these components only once this function has run. It holds no state and
 * checks no result.
 */
#include "platform/ui/UiTypes.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiGridLayout.h"
#include "platform/ui/UiLayoutElement.h"
#include "platform/ui/UiLinearLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"

namespace tidora {

// A new UI component needs its own line here, since nothing else in this function discovers types.
void RegisterUiTypes(TypeRegistry& registry, ComponentTypes& components) {
    UiRect::RegisterType(registry, components);
    Canvas::RegisterType(registry, components);
    CanvasGroup::RegisterType(registry, components);
    UiGraphic::RegisterType(registry, components);
    UiShape::RegisterType(registry, components);
    Image::RegisterType(registry, components);
    Text::RegisterType(registry, components);
    Button::RegisterType(registry, components);
    Slider::RegisterType(registry, components);
    Toggle::RegisterType(registry, components);
    // UiLayoutGroup has no include of its own; its declaration arrives through one of the headers
    // above.
    UiLayoutGroup::RegisterType(registry, components);
    UiLinearLayout::RegisterType(registry, components);
    UiGridLayout::RegisterType(registry, components);
    UiLayoutElement::RegisterType(registry, components);
}

}  // namespace tidora
