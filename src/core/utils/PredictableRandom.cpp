/*
 * The state is copied in the initializer list, before the constructor body reseeds, so Dispose can
 * put the earlier sequence back.
 */
#include "core/utils/PredictableRandom.h"

namespace tidora {

PredictableRandom::PredictableRandom(Random& random, int initSeed)
    : m_random(random), m_savedState(random.GetState()) {
    m_random.InitState(initSeed);
}

PredictableRandom::~PredictableRandom() {
    Dispose();
}

void PredictableRandom::Dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    m_random.SetState(m_savedState);
}

}  // namespace tidora
