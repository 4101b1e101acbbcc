#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// The landing shadow of one cube: while active it drops a ray from the cube onto the "Landing"
// layer and lies where it hits, under the item.
class ObjectProjection : public Component, public IFixedUpdate {
public:
    static constexpr float RAY_LENGTH = 5;
    static constexpr const char* LANDING_LAYER = "Landing";
    // The layer content puts landing surfaces on; the grid's types give it its name.
    static constexpr int LANDING_LAYER_INDEX = 9;

    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Init(SceneObject& originRaycastTransform, SceneObject& discreteTransform);
    void SetActive(bool isActive) { m_isActive = isActive; }
    bool IsActive() const { return m_isActive; }
    void SetRenderersActive(bool isActive);
    void SetColor(Color color);
    Vector3 Offset() const { return m_offset; }

    const std::vector<ObjectRef<MeshRenderer>>& Renderers() const { return m_renderers; }
    void ClearRenderers() { m_renderers.clear(); }
    void AddRenderer(MeshRenderer& renderer) { m_renderers.emplace_back(renderer); }

    void FixedUpdate() override;

private:
    ObjectRef<SceneObject> m_originRaycastTransform;
    std::vector<ObjectRef<MeshRenderer>> m_renderers;
    bool m_isActive = false;
    ObjectRef<SceneObject> m_discreteTransform;
    Vector3 m_offset;  // y always 0
};

}  // namespace tidora
