#pragma once

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Draws a mesh with a material at its object's transform, on its object's layer. Enabled
// renderers are listed in their engine's `RendererRegistry`.
//
// Materials may be shared between renderers; `EditMaterial()` first gives this renderer its own
// copy, so changing the colour of one cup leaves the others alone.
class MeshRenderer : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : m_mesh(std::move(mesh)), m_material(std::move(material)) {}

    const std::shared_ptr<const Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { m_mesh = std::move(mesh); }

    // Null draws with a white default material.
    const std::shared_ptr<Material>& SharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        m_material = std::move(material);
        m_ownsMaterial = false;
    }
    Material& EditMaterial();

    // A soft round shadow on the ground under the object (items, cups); no real shadow maps.
    bool CastsBlobShadow() const { return m_blobShadow; }
    void SetCastsBlobShadow(bool casts) { m_blobShadow = casts; }
    // Diameter of the blob relative to the object's footprint.
    float BlobShadowScale() const { return m_blobScale; }
    void SetBlobShadowScale(float scale) { m_blobScale = scale > 0 ? scale : m_blobScale; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
    bool m_blobShadow = false;
    float m_blobScale = 1.5f;
};

}  // namespace tidora
