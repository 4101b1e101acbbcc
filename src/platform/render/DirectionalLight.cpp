/*
 * Keeps enabled lights registered with the engine's renderers and works out what a frame is lit
 * by. OnEnable and OnDisable add and remove the component, and For reads the first registered
 * light, so disabling that one hands the lighting to another or to the built-in defaults.
 */
#include "platform/render/DirectionalLight.h"

#include <algorithm>
#include <vector>

#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderContent.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void DirectionalLight::OnEnable() {
    GetEngine().Renderers().lights.Add(*this);
}

void DirectionalLight::OnDisable() {
    GetEngine().Renderers().lights.Remove(*this);
}

DirectionalLight::Lighting DirectionalLight::For(const SceneManager& scenes) {
    if (const DirectionalLight* light = scenes.GetEngine().Renderers().lights.First()) {
        return {light->GetTransform().Forward().Normalized(), light->m_color, light->m_intensity,
                light->m_ambient};
    }
    // A plain local component, read only for its field initialisers, so the fallback colours and
    // intensity match those of a newly made light.
    const DirectionalLight defaults;
    return {Vector3{0.45f, -0.75f, 0.5f}.Normalized(), defaults.m_color, defaults.m_intensity,
            defaults.m_ambient};
}

void DirectionalLight::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<DirectionalLight>("Tidora.Render.DirectionalLight", "Tidora.Render")
        .Property("m_color", &DirectionalLight::GetColor, &DirectionalLight::SetColor)
        .Property("m_intensity", &DirectionalLight::Intensity, &DirectionalLight::SetIntensity)
        .Property("m_ambient", &DirectionalLight::Ambient, &DirectionalLight::SetAmbient);
    components.Add<DirectionalLight>(registry);
}

}  // namespace tidora
