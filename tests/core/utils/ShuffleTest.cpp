/*
 * Tests the list shuffle, which works in place on a generator given by the caller, and the array
 * shuffle, which returns a new vector and takes at most a seed. Inputs hold distinct values, so a
 * lost or doubled element cannot hide. Generator states are compared as well as orders, because
 * callers who replay a seed depend on how many draws a shuffle uses. The last test covers copying
 * a range out of a vector, including ranges that do not fit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "core/utils/ArrayExt.h"
#include "core/utils/ListExt.h"
#include "platform/random/Random.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

std::vector<int> Iota(int count) {
    std::vector<int> values(static_cast<size_t>(count));
    std::iota(values.begin(), values.end(), 0);
    return values;
}

// Taken by value so that sorting leaves the caller's list alone. {2, 0, 1} sorts to {0, 1, 2} and
// passes; {1, 1, 0} sorts to {0, 1, 1} and fails.
bool IsPermutationOfIota(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return values == Iota(static_cast<int>(values.size()));
}

// Replays the draws on a generator of its own, which leaves the one under test untouched.
Random::State StateAfterDraws(Random::State state, size_t draws) {
    Random random;
    random.SetState(state);
    for (size_t i = 0; i < draws; ++i) {
        random.Value();
    }
    return random.GetState();
}

TEST(ListExtShuffle, DependsOnlyOnTheGeneratorStateAndDrawsOncePerElement) {
    Random random;
    random.InitState(77);
    const Random::State start = random.GetState();

    std::vector<int> first = Iota(50);
    ListExt::Shuffle(first, random);
    // Must be read before the rewind below, which would replace it with the start state.
    const Random::State end = random.GetState();

    random.SetState(start);
    std::vector<int> second = Iota(50);
    ListExt::Shuffle(second, random);

    EXPECT_EQ(first, second);
    EXPECT_NE(first, Iota(50));
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), Iota(50).begin()));
    // Fifty elements cost fifty draws. A shuffle that skips the draw for the last element would
    // use 49 and fail here, even if its order looked fine.
    EXPECT_EQ(end, StateAfterDraws(start, 50));
}

TEST(ListExtShuffle, SeededShuffleSeedsTheGeneratorAndLeavesItThere) {
    Random random;
    std::vector<std::string> seeded = {"a", "b", "c", "d", "e", "f", "g", "h"};
    std::vector<std::string> manual = seeded;
    // A different seed first, so that the seeded call has to replace the state to match the manual
    // run.
    random.InitState(1);
    ListExt::Shuffle(seeded, random, 42);
    const Random::State afterSeeded = random.GetState();

    random.InitState(42);
    ListExt::Shuffle(manual, random);
    EXPECT_EQ(seeded, manual);
    // The seeded call does not put the old state back: the generator stays where seed 42 and the
    // shuffle's draws left it.
    EXPECT_EQ(afterSeeded, random.GetState());
}

TEST(ListExtShuffle, AlwaysAPermutationWhateverTheDraws) {
    Random random;
    // Many seeds and sizes, including those where a sort driven by random answers would misbehave.
    for (int seed = 0; seed < 40; ++seed) {
        for (int size : {0, 1, 2, 3, 17, 100, 1000}) {
            std::vector<int> list = Iota(size);
            ListExt::Shuffle(list, random, seed);
            // Needed besides the next check, which builds its reference from the list's own size:
            // {0, 1} left over from three elements would pass there.
            ASSERT_EQ(list.size(), static_cast<size_t>(size));
            ASSERT_TRUE(IsPermutationOfIota(list)) << "seed " << seed << " size " << size;
        }
    }
}

TEST(ArrayExtShuffle, SeededOrderIsFixedForItsSeedAndLeavesTheInput) {
    const std::vector<int> array = Iota(30);
    const std::vector<int> first = ArrayExt::Shuffle(array, 7);
    EXPECT_EQ(first, ArrayExt::Shuffle(array, 7));
    EXPECT_NE(first, ArrayExt::Shuffle(array, 8));
    EXPECT_NE(first, array);
    // The caller's vector keeps its order, since the result is a separate copy.
    EXPECT_EQ(array, Iota(30));
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), array.begin()));
    EXPECT_TRUE(ArrayExt::Shuffle(std::vector<int>{}, 7).empty());
}

TEST(ArrayExtShuffle, UnseededShuffleLeavesTheGeneratorAlone) {
    Random random;
    random.InitState(3);
    const Random::State start = random.GetState();
    const std::vector<int> shuffled = ArrayExt::Shuffle(Iota(30));
    EXPECT_EQ(random.GetState(), start);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), Iota(30).begin()));
}

class SubArrayTest : public test::EngineTest {};

TEST_F(SubArrayTest, CopiesTheRangeAndCutsOrEmptiesBadOnes) {
    const std::vector<int> data = {10, 11, 12, 13, 14};
    const struct {
        int index;
        int length;
        std::vector<int> expected;
        bool warns;
    } cases[] = {
        {0, 5, {10, 11, 12, 13, 14}, false},
        {1, 3, {11, 12, 13}, false},
        {5, 0, {}, false},
        {2, 0, {}, false},
        {3, 10, {13, 14}, true},
        {2, std::numeric_limits<int>::max(), {12, 13, 14}, true},
        {6, 1, {}, true},
        {-1, 2, {}, true},
        {1, -1, {}, true},
    };
    for (const auto& c : cases) {
        // Clears the warnings of the previous case, so that the count below speaks for this case
        // alone.
        log.Clear();
        // From index 3 only 5 - 3 = 2 elements are left, so a length of 10 is cut to {13, 14}.
        // With the largest int as length, index + length would overflow, so the cut cannot rest on
        // that sum. Index 5 with length 0 is a valid empty range, while index 6 is past the end
        // and warns.
        EXPECT_EQ(ArrayExt::SubArray(data, c.index, c.length), c.expected) << c.index << ", " << c.length;
        EXPECT_EQ(log.Count(LogSeverity::Warning) > 0, c.warns) << c.index << ", " << c.length;
    }
}

}  // namespace
}  // namespace tidora
