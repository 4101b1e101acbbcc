#include <gtest/gtest.h>

#include <vector>

#include "core/utils/PredictableRandom.h"
#include "platform/random/Random.h"

namespace tidora {
namespace {

std::vector<float> Draw(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(Random::Value());
    }
    return values;
}

std::vector<float> DrawFrom(const Random::State& state, int count) {
    Random::SetState(state);
    return Draw(count);
}

class PredictableRandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::InitState(12345);
        Draw(3);  // somewhere in the middle of a sequence, not at a seed
        before = Random::GetState();
        expectedAfter = DrawFrom(before, 6);
        Random::SetState(before);
    }

    Random::State before{};
    std::vector<float> expectedAfter;
};

TEST_F(PredictableRandomTest, SeedFiveThenDisposeLeavesTheSequenceWhereItWas) {
    PredictableRandom scope(5);
    const std::vector<float> seeded = Draw(4);
    scope.Dispose();
    EXPECT_EQ(Random::GetState(), before);
    EXPECT_EQ(Draw(6), expectedAfter);

    Random::InitState(5);
    EXPECT_EQ(Draw(4), seeded);  // inside the scope the generator ran from seed 5
}

TEST_F(PredictableRandomTest, TheDestructorRestoresWhenDisposeWasNotCalled) {
    {
        PredictableRandom scope(5);
        Draw(10);
    }
    EXPECT_EQ(Draw(6), expectedAfter);
}

TEST_F(PredictableRandomTest, RestoresOnlyOnce) {
    std::vector<float> drawnAfterDispose;
    {
        PredictableRandom scope(5);
        Draw(2);
        scope.Dispose();
        drawnAfterDispose = Draw(2);
        scope.Dispose();  // a second Dispose must not rewind the draws just made
    }                     // nor the destructor
    EXPECT_EQ(drawnAfterDispose, std::vector<float>(expectedAfter.begin(), expectedAfter.begin() + 2));
    EXPECT_EQ(Draw(4), std::vector<float>(expectedAfter.begin() + 2, expectedAfter.end()));
}

TEST_F(PredictableRandomTest, NestedScopesUnwindInOrder) {
    {
        PredictableRandom outer(5);
        std::vector<float> outerDraws = Draw(2);
        {
            PredictableRandom inner(9);
            Draw(5);
        }
        const std::vector<float> more = Draw(2);
        outerDraws.insert(outerDraws.end(), more.begin(), more.end());
        Random::InitState(5);
        EXPECT_EQ(outerDraws, Draw(4));  // the inner scope left the seed-5 sequence untouched
    }
    EXPECT_EQ(Draw(6), expectedAfter);
}

}  // namespace
}  // namespace tidora
