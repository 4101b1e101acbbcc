#include "platform/random/Random.h"

namespace tidora {

namespace {

Random::State MakeState(uint32_t seed) {
    // Spread the seed over the four words; xorshift must never be all zeros.
    Random::State s{};
    s.s0 = seed;
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    if ((s.s0 | s.s1 | s.s2 | s.s3) == 0) {
        s.s3 = 1;
    }
    return s;
}

Random::State g_state = MakeState(0x1234567u);

}  // namespace

void Random::InitState(int seed) {
    g_state = MakeState(static_cast<uint32_t>(seed));
}

Random::State Random::GetState() {
    return g_state;
}

void Random::SetState(const State& state) {
    g_state = state;
}

uint32_t Random::NextUInt() {
    uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
    g_state.s0 = g_state.s1;
    g_state.s1 = g_state.s2;
    g_state.s2 = g_state.s3;
    g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
    return g_state.s3;
}

float Random::Value() {
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace tidora
