#pragma once

#include <cstdint>

namespace tidora {

// A random generator (xorshift128); the engine keeps one per application, seeded from its
// settings, so that two runs with one seed draw the same numbers. Its whole state can be saved
// and restored, so a seeded computation can run without disturbing the rest of the game's
// randomness.
class Random {
public:
    static constexpr uint32_t DEFAULT_SEED = 0x1234567u;

    struct State {
        uint32_t s0, s1, s2, s3;
        bool operator==(const State&) const = default;
    };

    explicit Random(uint32_t seed = DEFAULT_SEED) { InitState(static_cast<int>(seed)); }

    void InitState(int seed);
    State GetState() const { return m_state; }
    void SetState(const State& state);

    // A value in [0, 1], both ends included.
    float Value();
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

private:
    uint32_t NextUInt();

    State m_state{};
};

}  // namespace tidora
