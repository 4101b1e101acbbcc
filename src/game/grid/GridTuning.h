#pragma once

namespace tidora {

// The game's tuning values that a grid reads: taps that send an item back, how long a pending tap
// count is kept, the bottom part of the screen that is the return zone, and the drag multiplier.
// The game's configuration fills one from its own fields.
struct GridTuning {
    int requestTabCountToReturn = 2;
    float disableRequestDuration = 3;
    // Fraction of the screen height, from the bottom.
    float screenDownPartToReturn = 0.1f;
    float sensitivityMultiple = 1;
};

}  // namespace tidora
