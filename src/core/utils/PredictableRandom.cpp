#include "core/utils/PredictableRandom.h"

namespace tidora {

PredictableRandom::PredictableRandom(int initSeed) : m_savedState(Random::GetState()) {
    Random::InitState(initSeed);
}

PredictableRandom::~PredictableRandom() {
    Dispose();
}

void PredictableRandom::Dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    Random::SetState(m_savedState);
}

}  // namespace tidora
