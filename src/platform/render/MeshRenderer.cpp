#include "platform/render/MeshRenderer.h"

#include "platform/engine/Engine.h"

namespace tidora {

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
    GetEngine().Renderers().meshes.Add(*this);
}

void MeshRenderer::OnDisable() {
    GetEngine().Renderers().meshes.Remove(*this);
}

}  // namespace tidora
