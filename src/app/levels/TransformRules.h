#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace tidora {

// Grids, ribbons and items are laid out in whole cells along the world's axes: they may be
// neither turned nor scaled unevenly.
bool IsUnturned(const Quaternion& rotation);
bool IsScaledEvenlyBy(Vector3 scale, float factor);

}  // namespace tidora
