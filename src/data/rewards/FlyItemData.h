#pragma once

#include "platform/math/Vector.h"

namespace tidora {

class TransformPool;

// One flight: how much flies, from where to where, and the pool its sprites are rented from.
// Positions are anchored positions of the sprites under the pool's parent rectangle; z is unused
// by UI sprites.
struct FlyItemData {
    double m_itemsCount = 0;
    Vector3 m_targetPosition;
    Vector3 m_startPosition;
    TransformPool* m_pool = nullptr;
};

}  // namespace tidora
