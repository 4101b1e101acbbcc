#pragma once

#include "platform/random/Random.h"

namespace tidora {

// A scope in which a random generator (usually the engine's) runs from a fixed seed:
//
//     {
//         PredictableRandom scope(random, level);
//         index = random.Range(0, count);
//     }  // the generator goes on as if nothing had drawn from it
//
// The generator's state is saved at construction and restored once: by `Dispose()` or, if that
// was never called, by the destructor.
class PredictableRandom {
public:
    // `random` must outlive the scope.
    PredictableRandom(Random& random, int initSeed);
    ~PredictableRandom();
    PredictableRandom(const PredictableRandom&) = delete;
    PredictableRandom& operator=(const PredictableRandom&) = delete;

    void Dispose();

private:
    Random& m_random;
    Random::State m_savedState;
    bool m_disposed = false;
};

}  // namespace tidora
