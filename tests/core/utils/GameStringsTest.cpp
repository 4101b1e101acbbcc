/*
 * Feeds tables of literal amounts to the short money formatter and to the pattern formatter
 * beneath it, and compares the exact text that comes back. The money formatter has two forms
 * picked by argument type: a double is cut to three digits, an int is rounded to two decimals
 * first. Amounts below 1000 go through the default format passed as the second argument, and
 * negative ones are written in full. Tests that count warnings use a fixture on the engine base,
 * which supplies the log; the others need no engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/utils/GameStrings.h"
#include "core/utils/NumberFormat.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// The double field selects the cutting form, even for whole amounts such as 1999.
struct MoneyCase {
    double value;
    const char* expected;
};

TEST(GameStrings, ShortMoneyTexts) {
    const MoneyCase cases[] = {
        {999, "999"},         {1234, "1.23 k"},    {12345, "12.3 k"}, {123456, "123 k"},
        {999999, "999 k"},    {1500000, "1.50 m"}, {1999, "1.99 k"},  // cut, not rounded
        {1000, "1.00 k"},     {1150, "1.15 k"},  // 1.15 has no exact double: the cut must not give 1.14
        {1e6, "1.00 m"},                         // an exact power of 1000 is not one scale too low
        {999999999, "999 m"}, {2.5e9, "2.50 bil"}, {0, "0"},          {0.4, "0"},
        {999.5, "1000"},   // below 1000 the default format rounds
        {-5000, "-5000"},  // negative amounts are written in full
    };
    for (const auto& c : cases) {
        // For 12345 the scaled value is 12.345, and keeping three digits gives "12.3 k".
        EXPECT_EQ(GameStrings::GetMoneyShortVariant(c.value, "0"), c.expected) << "value " << c.value;
    }
}

TEST(GameStrings, IntegerFormRoundsToTheNearestTwoDecimals) {
    const struct {
        // This must stay an int, since the argument type picks the rounding form. As a double,
        // 1999 would come out as "1.99 k" instead of "2.00 k".
        int value;
        const char* expected;
    } cases[] = {
        {1999, "2.00 k"},
        {1234, "1.23 k"},
        {12345, "12.3 k"},
        {1500000, "1.50 m"},
        {999999, "1000 k"},  // rounds up past the scale; kept to three digits and the point rule
        {999, "999"},
        {0, "0"},
        {-1999, "-1999"},
        {std::numeric_limits<int>::max(), "2.15 bil"},
        {std::numeric_limits<int>::min(), "-2147483648"},
    };
    for (const auto& c : cases) {
        // 999999 scales to 999.999, which rounds to 1000.00 and prints as "1000 k" without moving
        // on to the next scale. The smallest int has no positive counterpart in int, so it checks
        // that the sign is handled without overflow.
        EXPECT_EQ(GameStrings::GetMoneyShortVariant(c.value, "0"), c.expected) << "value " << c.value;
    }
}

TEST(GameStrings, EveryScaleShowsTheFirstThreeLettersOfItsName) {
    // A fatal check, because the loop below indexes up to 100 and would read past a shorter table.
    ASSERT_EQ(GameStrings::NUMBERS_NAMES.size(), 101u);
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[5], "quintillion");
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[9], "quintillion");
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[14], "Quattuordecillion");
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[16], "seksdetsillionion");
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[19], "new million");
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[100], "centillion");
    for (int n = 1; n <= 101; ++n) {
        // Names start at the first power of 1000, so 1000^n uses index n - 1. The letters keep the
        // table's case, and scales may share a text: indexes 5 and 9 both give "qui".
        const std::string name(GameStrings::NUMBERS_NAMES[static_cast<size_t>(n - 1)].substr(0, 3));
        // From 1000^8 on, the power has no exact double, so this also checks that a tiny error
        // does not drop the amount to the scale below.
        EXPECT_EQ(GameStrings::GetMoneyShortVariant(std::pow(1000.0, n), "0"), "1.00 " + name)
            << "1000^" << n;
        EXPECT_EQ(GameStrings::GetMoneyShortVariant(4.56 * std::pow(1000.0, n), "0"), "4.56 " + name)
            << "4.56 x 1000^" << n;
    }
}

class GameStringsBadInput : public test::EngineTest {};

TEST_F(GameStringsBadInput, NonFiniteAndHugeAmountsNeverReadPastTheNames) {
    const MoneyCase cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
        {1e306, "1000 cen"},  // past the last name: the last name, every digit kept
        {1e308, "100000 cen"},
        {std::numeric_limits<double>::max(), "179769 cen"},
    };
    for (const auto& c : cases) {
        // The last name stands for 1000^101, which is 1e303, so 1e306 leaves 1000 in front of it
        // and the largest double leaves 179769.
        EXPECT_EQ(GameStrings::GetMoneyShortVariant(c.value, "0"), c.expected) << "value " << c.value;
    }
    // NaN and the two infinities warn once each; the huge finite amounts do not. The count is
    // taken before the next call passes NaN again.
    EXPECT_EQ(log.Count(LogSeverity::Warning, "not a finite number"), 3u);
    // A non-finite amount is shown as zero in the caller's format, not as a fixed "0".
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(std::numeric_limits<double>::quiet_NaN(), "0.00"), "0.00");
    // 1e308 has 309 digits before the point, and the minus sign makes 310 characters.
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(-1e308, "0").size(), 310u);  // written in full, no crash
}

TEST(NumberFormat, Patterns) {
    const struct {
        double value;
        const char* format;
        const char* expected;
    } cases[] = {
        {1234.5, "0", "1235"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.2, "0", "0"},  // no "-0"
        {1234.56, "0.0", "1234.6"},
        {0.125, "0.00", "0.13"},
        {3, "0.00", "3.00"},
        {1234567, "#,##0", "1,234,567"},
        {999, "#,##0", "999"},
        {-1234.4, "#,##0", "-1,234"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1.5, "0.##", "1.5"},
        {2, "0.##", "2"},
        {7, "000", "007"},
        {1e20, "#,##0", "100,000,000,000,000,000,000"},
        {std::numeric_limits<double>::quiet_NaN(), "0.0", "0.0"},
    };
    for (const auto& c : cases) {
        // Halves move away from zero: 2.5 gives 3 and -2.5 gives -3. 0.125 is exact in binary, so
        // it is a true half and gives 0.13.
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected) << c.value << " as " << c.format;
    }
}

class NumberFormatUnknown : public test::EngineTest {};

TEST_F(NumberFormatUnknown, UnknownPatternsGiveThePlainIntegerWithOneWarningEach) {
    for (const char* format : {"N2", "", "#", "0.0.0", "0#", "0.#0"}) {
        EXPECT_FALSE(NumberFormat::IsKnown(format)) << format;
        EXPECT_EQ(NumberFormat::Format(1234.5, format), "1235") << format;
        // The fallback rounds like the pattern "0", so -7.2 becomes -7 and 1234.5 becomes 1235.
        EXPECT_EQ(NumberFormat::Format(-7.2, format), "-7") << format;
    }
    // Six patterns were formatted twice each, yet only six warnings are logged: a pattern is
    // reported once, not on every call.
    EXPECT_EQ(log.Count(LogSeverity::Warning, "is not supported"), 6u);
}

}  // namespace
}  // namespace tidora
