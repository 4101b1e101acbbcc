/*
 * Places a flat marker under a cube on each fixed step. Init stores the two scene objects and a
 * fixed horizontal offset; FixedUpdate then casts a ray from the first object and, on a hit, joins
 * the second object's x and z plus that offset with the height of the hit. Content can fill only
 * the first reference, so nothing moves before Init has run and SetActive(true) was called.
 */
#include "game/grid/ObjectProjection.h"

#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Layers.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void ObjectProjection::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<ObjectProjection>("Tidora.Game.Grid.ObjectProjection", "Tidora.Game");
    components.Add<ObjectProjection>(registry)
        .Reference("m_originRaycastTransform", &ObjectProjection::m_originRaycastTransform)
        .ReferenceList("m_renderers", &ObjectProjection::Renderers, &ObjectProjection::ClearRenderers,
                       &ObjectProjection::AddRenderer);
}

void ObjectProjection::Init(SceneObject& originRaycastTransform, SceneObject& discreteTransform) {
    m_originRaycastTransform = ObjectRef<SceneObject>(&originRaycastTransform);
    m_discreteTransform = ObjectRef<SceneObject>(&discreteTransform);
    // The offset is measured once, so both objects must already stand in their final relative
    // places. With this object at (2.5, 1, 4) and the item at (2, 0, 3) it is (0.5, 0, 1).
    const Vector3 own = GetTransform().Position();
    const Vector3 item = discreteTransform.GetTransform().Position();
    m_offset = {own.x - item.x, 0, own.z - item.z};
}

void ObjectProjection::SetRenderersActive(bool isActive) {
    for (const ObjectRef<MeshRenderer>& renderer : m_renderers) {
        if (renderer) {
            renderer->SetEnabled(isActive);
        }
    }
}

void ObjectProjection::SetColor(Color color) {
    for (const ObjectRef<MeshRenderer>& renderer : m_renderers) {
        if (renderer) {
            renderer->EditMaterial().SetColor(color);
        }
    }
}

void ObjectProjection::FixedUpdate() {
    if (!m_isActive || !m_originRaycastTransform || !m_discreteTransform) {
        return;
    }
    const Transform& origin = m_originRaycastTransform->GetTransform();
    // Start at the ray's origin, so that a miss or an absent layer leaves the projection on the
    // cube and not at an earlier hit.
    GetTransform().SetPosition(origin.Position());
    const int layer = Layers::NameToLayer(LANDING_LAYER);
    if (layer < 0) {
        return;  // no landing surfaces in this game
    }
    // The ray follows the object's own down direction, so a tilted cube casts a tilted ray; only
    // the hit's height is used.
    const Ray ray(origin.Position(), -origin.Up());
    if (const auto hit = GetEngine().Physics().Raycast(ray, RAY_LENGTH, LayerMask::Only(layer))) {
        const Vector3 item = m_discreteTransform->GetTransform().Position();
        GetTransform().SetPosition({item.x + m_offset.x, hit->point.y, item.z + m_offset.z});
    }
}

}  // namespace tidora
