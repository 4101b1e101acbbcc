/*
 * Keeps one object's mesh and material ready for drawing. The component lists itself with its
 * engine while enabled, and frame building reads its pointers from that list. A flag tracks who
 * owns the material, so renderers can share one until an edit is asked for; content loading uses
 * the same setters as code.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderContent.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

// Copies on first write: each path leaves m_ownsMaterial true, so later calls return the same
// private copy. SetSharedMaterial clears the flag, and the next edit copies again, even if the
// material passed in was this renderer's own.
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

// "m_mesh": a Mesh asset or a procedural description; "m_material": a Material asset or a
// material in place.
void MeshRenderer::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<MeshRenderer>("Tidora.Render.MeshRenderer", "Tidora.Render")
        .Property(
            "m_mesh",
            [](const MeshRenderer& r) {
                return AssetRef<Mesh>{{}, r.m_mesh};
            },
            [](MeshRenderer& r, AssetRef<Mesh> mesh) { r.SetMesh(std::move(mesh.value)); })
        .Property(
            "m_material",
            [](const MeshRenderer& r) {
                return AssetRef<Material>{{}, r.m_material};
            },
            [](MeshRenderer& r, AssetRef<Material> material) {
                // Shared content is never edited in place: EditMaterial copies it first.
                r.SetSharedMaterial(std::const_pointer_cast<Material>(material.value));
            })
        .Property("m_blobShadow", &MeshRenderer::CastsBlobShadow, &MeshRenderer::SetCastsBlobShadow)
        .Property("m_blobShadowScale", &MeshRenderer::BlobShadowScale, &MeshRenderer::SetBlobShadowScale);
    components.Add<MeshRenderer>(registry);
}

}  // namespace tidora
