/*
 * Registers the element's two fields under their content names, then adds it to the component
 * types, passing the registry that now holds the type.
 */
#include "platform/ui/UiLayoutElement.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void UiLayoutElement::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<UiLayoutElement>("Tidora.UI.UiLayoutElement", "Tidora.UI")
        .Field("m_preferredSize", &UiLayoutElement::m_preferred)
        .Field("m_ignoreLayout", &UiLayoutElement::m_ignoreLayout);
    components.Add<UiLayoutElement>(registry);
}

}  // namespace tidora
