/*
 * Forwards both registries to the box collider, which registers its own type.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"

namespace tidora {

void RegisterPhysicsTypes(TypeRegistry& registry, ComponentTypes& components) {
    BoxCollider::RegisterType(registry, components);
}

}  // namespace tidora
