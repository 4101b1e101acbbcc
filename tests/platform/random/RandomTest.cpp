/*
 * Checks the random generator by drawing values and comparing them: a restored state must replay
 * the same floats, two seeds must differ, and separate generators must not affect each other. The
 * replay is compared with exact equality, since the same state must give bit-identical floats.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/random/Random.h"

namespace tidora {
namespace {

TEST(RandomTest, RestoredStateRepeatsTheSequence) {
    Random random;
    random.InitState(42);
    const Random::State saved = random.GetState();
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) {
        first.push_back(random.Value());
    }
    random.SetState(saved);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(random.Value(), first[i]);
    }
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random random;
    random.InitState(7);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const int r = random.Range(-3, 4);
        ASSERT_GE(r, -3);
        ASSERT_LT(r, 4);
    }
    // An empty or reversed range returns its first argument: (5, 5) and (5, 2) both give 5.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
    Random random;
    random.InitState(1);
    const float a = random.Value();
    random.InitState(2);
    EXPECT_NE(a, random.Value());
}

TEST(RandomTest, GeneratorsDoNotShareState) {
    Random a(9);
    Random b(9);
    const float first = a.Value();
    // Advances a alone; b, also seeded with 9, must still return its own first value.
    a.Value();
    EXPECT_EQ(b.Value(), first) << "drawing from one generator leaves another where it was";
}

}  // namespace
}  // namespace tidora
