#include <gtest/gtest.h>

#include <vector>

#include "platform/random/Random.h"

namespace tidora {
namespace {

TEST(RandomTest, RestoredStateRepeatsTheSequence) {
    Random::InitState(42);
    const Random::State saved = Random::GetState();
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) {
        first.push_back(Random::Value());
    }
    Random::SetState(saved);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Random::Value(), first[i]);
    }
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random::InitState(7);
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const int r = Random::Range(-3, 4);
        ASSERT_GE(r, -3);
        ASSERT_LT(r, 4);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
    Random::InitState(1);
    const float a = Random::Value();
    Random::InitState(2);
    EXPECT_NE(a, Random::Value());
}

}  // namespace
}  // namespace tidora
