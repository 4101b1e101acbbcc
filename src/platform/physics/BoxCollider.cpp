#include "platform/physics/BoxCollider.h"

#include "platform/physics/PhysicsWorld.h"

namespace tidora {

void BoxCollider::OnEnable() {
    PhysicsWorld::For(Manager()).Add(*this);
}

void BoxCollider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(Manager())) {
        world->Remove(*this);
    }
}

}  // namespace tidora
