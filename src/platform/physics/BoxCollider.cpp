#include "platform/physics/BoxCollider.h"

#include "platform/engine/Engine.h"

namespace tidora {

void BoxCollider::OnEnable() {
    GetEngine().Physics().Add(*this);
}

void BoxCollider::OnDisable() {
    GetEngine().Physics().Remove(*this);
}

}  // namespace tidora
