/*
 * Checks a scope object that reseeds a shared generator and later puts back the state it found.
 * The fixture moves the generator into the middle of a sequence, saves that state and records the
 * six draws that follow it. Tests then draw inside and after a scope and compare with that record,
 * so an unwanted or missing restore shows up as shifted values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/utils/PredictableRandom.h"
#include "platform/random/Random.h"

namespace tidora {
namespace {

class PredictableRandomTest : public ::testing::Test {
protected:
    // Advances the shared generator, so the order of calls to this helper is part of each test.
    std::vector<float> Draw(int count) {
        std::vector<float> values;
        for (int i = 0; i < count; ++i) {
            values.push_back(random.Value());
        }
        return values;
    }
    std::vector<float> DrawFrom(const Random::State& state, int count) {
        random.SetState(state);
        return Draw(count);
    }

    void SetUp() override {
        random.InitState(12345);
        Draw(3);  // somewhere in the middle of a sequence, not at a seed
        before = random.GetState();
        expectedAfter = DrawFrom(before, 6);
        // Recording the expected draws moved the generator six steps on; without this rewind the
        // tests would start past them.
        random.SetState(before);
    }

    Random random;
    Random::State before{};
    std::vector<float> expectedAfter;
};

TEST_F(PredictableRandomTest, SeedFiveThenDisposeLeavesTheSequenceWhereItWas) {
    PredictableRandom scope(random, 5);
    const std::vector<float> seeded = Draw(4);
    scope.Dispose();
    EXPECT_EQ(random.GetState(), before);
    EXPECT_EQ(Draw(6), expectedAfter);

    // Reseeding by hand gives the reference for the scope's draws. It comes last because it
    // discards the restored state.
    random.InitState(5);
    EXPECT_EQ(Draw(4), seeded);  // inside the scope the generator ran from seed 5
}

TEST_F(PredictableRandomTest, TheDestructorRestoresWhenDisposeWasNotCalled) {
    {
        PredictableRandom scope(random, 5);
        Draw(10);
    }
    EXPECT_EQ(Draw(6), expectedAfter);
}

TEST_F(PredictableRandomTest, RestoresOnlyOnce) {
    std::vector<float> drawnAfterDispose;
    {
        PredictableRandom scope(random, 5);
        Draw(2);
        scope.Dispose();
        drawnAfterDispose = Draw(2);
        scope.Dispose();  // a second Dispose must not rewind the draws just made
    }                     // nor the destructor
    // The six expected draws are split: two here and four on the next line. A second restore would
    // make the first two values come round again.
    EXPECT_EQ(drawnAfterDispose, std::vector<float>(expectedAfter.begin(), expectedAfter.begin() + 2));
    EXPECT_EQ(Draw(4), std::vector<float>(expectedAfter.begin() + 2, expectedAfter.end()));
}

TEST_F(PredictableRandomTest, NestedScopesUnwindInOrder) {
    {
        PredictableRandom outer(random, 5);
        std::vector<float> outerDraws = Draw(2);
        {
            PredictableRandom inner(random, 9);
            Draw(5);
        }
        const std::vector<float> more = Draw(2);
        outerDraws.insert(outerDraws.end(), more.begin(), more.end());
        // Reseeding inside the outer scope is harmless, because that scope restores the state
        // saved when it was made, whatever happened since.
        random.InitState(5);
        EXPECT_EQ(outerDraws, Draw(4));  // the inner scope left the seed-5 sequence untouched
    }
    EXPECT_EQ(Draw(6), expectedAfter);
}

}  // namespace
}  // namespace tidora
