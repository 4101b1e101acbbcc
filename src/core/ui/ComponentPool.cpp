/*
 * Registers the two concrete pools under their own names, each with its prototype as a reference
 * that content can fill.
 */
#include "core/ui/ComponentPool.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace tidora {

void ImagePool::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<ImagePool>("Tidora.Core.UI.ImagePool", "Tidora.Core.UI");
    // The member is named through ImagePool because m_proto is protected in the base template.
    components.Add<ImagePool>(registry).Reference("m_proto", &ImagePool::m_proto);
}

void TransformPool::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<TransformPool>("Tidora.Core.UI.TransformPool", "Tidora.Core.UI");
    components.Add<TransformPool>(registry).Reference("m_proto", &TransformPool::m_proto);
}

}  // namespace tidora
