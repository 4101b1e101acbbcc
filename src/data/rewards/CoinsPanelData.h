#pragma once

#include "core/ui/UIPanelData.h"
#include "platform/math/Vector.h"

namespace tidora {

// Where the coins panel puts its counter (the counter's anchored position).
class CoinsPanelData : public UIPanelData {
public:
    CoinsPanelData() = default;
    explicit CoinsPanelData(Vector2 anchorPosition) : AnchorPosition(anchorPosition) {}

    Vector2 AnchorPosition;
};

}  // namespace tidora
