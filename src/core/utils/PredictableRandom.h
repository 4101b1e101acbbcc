#pragma once

#include "platform/random/Random.h"

namespace tidora {

// A scope in which the engine's random generator runs from a fixed seed:
//
//     {
//         PredictableRandom scope(level);
//         index = Random::Range(0, count);
//     }  // the generator goes on as if nothing had drawn from it
//
// The generator's state is saved at construction and restored once: by `Dispose()` or, if that
// was never called, by the destructor.
class PredictableRandom {
public:
    explicit PredictableRandom(int initSeed);
    ~PredictableRandom();
    PredictableRandom(const PredictableRandom&) = delete;
    PredictableRandom& operator=(const PredictableRandom&) = delete;

    void Dispose();

private:
    Random::State m_savedState;
    bool m_disposed = false;
};

}  // namespace tidora
