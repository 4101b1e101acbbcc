#pragma once

#include "platform/math/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class DiscreteTransform;
class ObjectProjection;
class TypeRegistry;

// One unit cube of an item's shape: its touch collider and its landing shadow, green while the
// item stays under the rim and red when it sticks out.
class ObjectCube : public Component {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Init(DiscreteTransform& discreteTransform);
    void DeInit() {}
    void SetSelected(bool isSelected);
    void SetLandingSuccessState(bool isSuccess);
    // Turns the cube's object (and so its collider) on or off.
    void SetColliderEnable(bool isEnable);

    ObjectProjection* GetObjectProjection() const { return m_objectProjection.Get(); }
    void SetObjectProjection(ObjectProjection* projection);
    Color SuccessColor() const { return m_successColor; }
    Color FailColor() const { return m_failColor; }

protected:
    void OnCreated() override { SetSelected(false); }

private:
    ObjectRef<ObjectProjection> m_objectProjection;
    Color m_successColor = {0, 1, 0, 1};
    Color m_failColor = {1, 0, 0, 1};
    ObjectRef<BoxCollider> m_boxCollider;
};

}  // namespace tidora
