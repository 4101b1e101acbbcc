#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/scene/SceneManager.h"

namespace tidora {

namespace {

std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

}  // namespace

Material& MeshRenderer::EditMaterial() {
    if (!m_material) {
        m_material = std::make_shared<Material>();
        m_ownsMaterial = true;
    } else if (!m_ownsMaterial) {
        m_material = std::make_shared<Material>(*m_material);
        m_ownsMaterial = true;
    }
    return *m_material;
}

void MeshRenderer::OnEnable() {
    Registry().push_back(this);
}

void MeshRenderer::OnDisable() {
    std::erase(Registry(), this);
}

std::vector<MeshRenderer*> MeshRenderer::Enabled(const SceneManager& scenes) {
    std::vector<MeshRenderer*> found;
    for (MeshRenderer* renderer : Registry()) {
        if (&renderer->Manager() == &scenes) {
            found.push_back(renderer);
        }
    }
    return found;
}

}  // namespace tidora
