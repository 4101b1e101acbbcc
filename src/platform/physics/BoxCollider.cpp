/*
 * Ties a collider's enabled state to its listing in the engine's physics world and describes its
 * fields to the type registry.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void BoxCollider::OnEnable() {
    GetEngine().Physics().Add(*this);
}

void BoxCollider::OnDisable() {
    // The world holds a plain pointer, so this must run before the collider goes away.
    GetEngine().Physics().Remove(*this);
}

void BoxCollider::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<BoxCollider>("Tidora.Physics.BoxCollider", "Tidora.Physics")
        .Property("m_center", &BoxCollider::Center, &BoxCollider::SetCenter)
        .Property("m_size", &BoxCollider::Size, &BoxCollider::SetSize);
    components.Add<BoxCollider>(registry);
}

}  // namespace tidora
