/*
 * Passes the same registry to the value records first and then to three component classes, with
 * the component table going only to the components.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderContent.h"

namespace tidora {

void RegisterRenderTypes(TypeRegistry& registry, ComponentTypes& components) {
    RegisterRenderRecords(registry);
    MeshRenderer::RegisterType(registry, components);
    DirectionalLight::RegisterType(registry, components);
    ParticleEffect::RegisterType(registry, components);
}

}  // namespace tidora
