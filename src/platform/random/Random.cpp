/*
 * Produces a repeatable stream of numbers from four 32-bit words. InitState or SetState fills
 * them, and Value and both Range methods draw through NextUInt, so a draw shifts what later calls
 * return.
 */
#include "platform/random/Random.h"

namespace tidora {

namespace {

// xorshift must never be all zeros.
Random::State NonZero(Random::State s) {
    if ((s.s0 | s.s1 | s.s2 | s.s3) == 0) {
        s.s3 = 1;
    }
    return s;
}

}  // namespace

void Random::InitState(int seed) {
    // Spread the seed over the four words.
    State s{};
    s.s0 = static_cast<uint32_t>(seed);
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    m_state = NonZero(s);
}

void Random::SetState(const State& state) {
    m_state = NonZero(state);
}

uint32_t Random::NextUInt() {
    // Taken from the oldest word before the shift below overwrites it.
    uint32_t t = m_state.s0 ^ (m_state.s0 << 11);
    m_state.s0 = m_state.s1;
    m_state.s1 = m_state.s2;
    m_state.s2 = m_state.s3;
    m_state.s3 = m_state.s3 ^ (m_state.s3 >> 19) ^ t ^ (t >> 8);
    return m_state.s3;
}

float Random::Value() {
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the state stays put.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened to 64 bits because the difference can exceed int; Range(-2, 3) has span 5 and yields
    // -2 to 2.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace tidora
