/*
 * Checks how an amount is divided over a limited number of flying sprites. Each row of the table
 * gives an amount, a sprite limit and the shares expected from them, and one parameterised body
 * runs for every row. It compares the number of shares, then each share, then their sum with the
 * amount.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "data/rewards/FlyMultipleItemLogic.h"

namespace tidora {
namespace {

struct ShareCase {
    const char* name;
    double amount;
    int maxItems;
    std::vector<double> shares;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShareCase.
void PrintTo(const ShareCase& param, std::ostream* out) {
    *out << param.name;
}

class FlyShareTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(FlyShareTest, SplitsTheAmountOverTheSpritesAndTheLastCarriesTheRest) {
    const ShareCase& c = GetParam();
    const std::vector<double> shares = FlyMultipleItemLogic::Shares(c.amount, c.maxItems);
    // Stops the test on a mismatch, because the loop indexes both lists with one counter.
    ASSERT_EQ(shares.size(), c.shares.size());
    for (size_t i = 0; i < shares.size(); ++i) {
        EXPECT_NEAR(shares[i], c.shares[i], 1e-9) << "sprite " << i;
    }
    EXPECT_NEAR(std::accumulate(shares.begin(), shares.end(), 0.0), c.amount, 1e-9);
}

// 10 over three sprites gives 3.33 twice, and the last takes 10 − 6.66 = 3.34.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlyShareTest,
    ::testing::Values(ShareCase{"SevenFlySevenOfOne", 7, 10, std::vector<double>(7, 1.0)},
                      ShareCase{"TwentyFiveFlyTenOfTwoAndAHalf", 25, 10, std::vector<double>(10, 2.5)},
                      ShareCase{"HundredFliesTenOfTen", 100, 10, std::vector<double>(10, 10.0)},
                      ShareCase{"HalfACoinFliesOneSprite", 0.5, 10, {0.5}},
                      ShareCase{"TenOverThreeSprites", 10, 3, {3.33, 3.33, 3.34}},
                      ShareCase{"CentsRoundHalfAway", 3.7, 10, {1.23, 1.23, 1.24}},
                      ShareCase{"ThirteenFliesTenOfOnePointThree", 13, 10, std::vector<double>(10, 1.3)},
                      ShareCase{"NoMaximumStillFliesOne", 5, 0, {5.0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tidora
