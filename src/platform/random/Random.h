#pragma once

#include <cstdint>

namespace tidora {

// The engine's one random generator (xorshift128). Its whole state can be saved and restored, so
// a seeded computation can run without disturbing the rest of the game's randomness.
class Random {
public:
    struct State {
        uint32_t s0, s1, s2, s3;
        bool operator==(const State&) const = default;
    };

    static void InitState(int seed);
    static State GetState();
    static void SetState(const State& state);

    // A value in [0, 1], both ends included.
    static float Value();
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);

private:
    static uint32_t NextUInt();
};

}  // namespace tidora
