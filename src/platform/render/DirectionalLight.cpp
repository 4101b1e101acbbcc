#include "platform/render/DirectionalLight.h"

#include <algorithm>
#include <vector>

#include "platform/scene/SceneManager.h"

namespace tidora {

namespace {

std::vector<DirectionalLight*>& Registry() {
    static std::vector<DirectionalLight*> lights;
    return lights;
}

}  // namespace

void DirectionalLight::OnEnable() {
    Registry().push_back(this);
}

void DirectionalLight::OnDisable() {
    std::erase(Registry(), this);
}

DirectionalLight::Lighting DirectionalLight::For(const SceneManager& scenes) {
    for (const DirectionalLight* light : Registry()) {
        if (&light->Manager() == &scenes) {
            return {light->GetTransform().Forward().Normalized(), light->m_color, light->m_intensity,
                    light->m_ambient};
        }
    }
    const DirectionalLight defaults;
    return {Vector3{0.45f, -0.75f, 0.5f}.Normalized(), defaults.m_color, defaults.m_intensity,
            defaults.m_ambient};
}

}  // namespace tidora
