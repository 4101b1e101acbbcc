/*
 * Passes an item's state on to the landing shadow of one cube. The item calls Init first, which
 * gives the shadow both scene objects, then switches it with the selection and recolours it during
 * a drag. A cube without a shadow ignores these calls, so the reference is optional.
 */
#include "game/grid/ObjectCube.h"

#include "game/grid/DiscreteTransform.h"
#include "game/grid/ObjectProjection.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void ObjectCube::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<ObjectCube>("Tidora.Game.Grid.ObjectCube", "Tidora.Game")
        .Field("m_successColor", &ObjectCube::m_successColor)
        .Field("m_failColor", &ObjectCube::m_failColor);
    components.Add<ObjectCube>(registry)
        .Reference("m_objectProjection", &ObjectCube::m_objectProjection)
        .Reference("m_boxCollider", &ObjectCube::m_boxCollider);
}

void ObjectCube::SetObjectProjection(ObjectProjection* projection) {
    m_objectProjection = ObjectRef<ObjectProjection>(projection);
}

void ObjectCube::Init(DiscreteTransform& discreteTransform) {
    if (ObjectProjection* projection = m_objectProjection.Get()) {
        projection->Init(Object(), discreteTransform.Object());
    }
}

void ObjectCube::SetSelected(bool isSelected) {
    if (ObjectProjection* projection = m_objectProjection.Get()) {
        projection->SetActive(isSelected);
        projection->SetRenderersActive(isSelected);
    }
}

// The item calls this on each drag step that hits the plane, before it moves, so the colour
// reflects the cells it holds at that moment.
void ObjectCube::SetLandingSuccessState(bool isSuccess) {
    if (ObjectProjection* projection = m_objectProjection.Get()) {
        projection->SetColor(isSuccess ? m_successColor : m_failColor);
    }
}

void ObjectCube::SetColliderEnable(bool isEnable) {
    Object().SetActive(isEnable);
}

}  // namespace tidora
