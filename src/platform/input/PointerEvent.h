#pragma once

#include "platform/math/Vector.h"

namespace tidora {

enum class PointerEventKind { Down, Move, Up };

// One raw report of a touch source: finger `index` went down, moved or went up at `position`
// (screen pixels, origin bottom-left, y up).
struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Move;
    int index = 0;
    Vector2 position;

    constexpr bool operator==(const PointerEvent&) const = default;
};

}  // namespace tidora
