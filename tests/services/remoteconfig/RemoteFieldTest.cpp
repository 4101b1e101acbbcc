/*
 * Checks how remote text becomes typed config values and that unusable text changes nothing. The
 * first tests feed the boolean, integer, float and JSON parsers directly, with a preset value that
 * a failed parse must leave alone. The later ones go through SampleRemoteConfig, whose
 * ListRemoteFields ties keys to members: SetJsonToConfig writes a member by its key, and
 * GetConfigJson reads the fields back as text. On that path a failure returns false and leaves a
 * single warning, which stays short even for a huge text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"
#include "services/remoteconfig/RemoteConfig.h"
#include "services/remoteconfig/RemoteConfigExtensions.h"
#include "services/remoteconfig/RemoteField.h"

namespace tidora {
namespace {

TEST(RemoteFieldTest, BooleansAreTrueOrFalseInAnyCaseWithBlanksAround) {
    struct Case {
        const char* text;
        bool parses;
        bool value;
    };
    const Case cases[] = {
        {"true", true, true},  {"False", true, false},  {"  TRUE \t", true, true}, {"fAlSe\n", true, false},
        {"1", false, false},   {"0", false, false},     {"", false, false},        {"  ", false, false},
        {"yes", false, false}, {"tru e", false, false}, {"truex", false, false},   {"\"true\"", false, false},
    };
    for (const Case& c : cases) {
        // The preset is the opposite of the expected value, so a parser that returns true without
        // writing is caught too. In the failing rows it starts as true.
        bool value = !c.value;  // a failed parse must leave this as it is
        const bool before = value;
        EXPECT_EQ(RemoteBoolField::TryParse(c.text, value), c.parses) << "'" << c.text << "'";
        EXPECT_EQ(value, c.parses ? c.value : before) << "'" << c.text << "'";
    }
}

TEST(RemoteFieldTest, IntegersAreSignedDecimal32Bit) {
    struct Case {
        const char* text;
        bool parses;
        int value;
    };
    // The limits are exact: 2147483647 parses and one more fails, with no wrapping or clamping.
    // The smallest value is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in an int before the minus is applied.
    const Case cases[] = {
        {"45", true, 45},
        {"-7", true, -7},
        {"+7", true, 7},
        {" 12 ", true, 12},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"abc", false, 0},
        {"1,5", false, 0},
        {"1.5", false, 0},
        {"", false, 0},
        {"0x10", false, 0},
        {"+-1", false, 0},
        {"1 2", false, 0},
        {"1e3", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects 123, so finding it afterwards proves the value was left untouched, which
        // a preset of 0 could not.
        int value = 123;
        EXPECT_EQ(RemoteIntField::TryParse(c.text, value), c.parses) << "'" << c.text << "'";
        EXPECT_EQ(value, c.parses ? c.value : 123) << "'" << c.text << "'";
    }
}

TEST(RemoteFieldTest, FloatsUseTheInvariantStyleAndStayFinite) {
    struct Case {
        const char* text;
        bool parses;
        float value;
    };
    // 1e39 is above the largest float, about 3.4e38, and must fail instead of turning into
    // infinity. A comma is neither a decimal point nor a thousands separator, so "1,5" and "1,000"
    // both fail. ".5" and "5." pass, but a lone "." has no digit.
    const Case cases[] = {
        {"45", true, 45.0f},   {"1.5", true, 1.5f},    {"-0.25", true, -0.25f}, {"+2", true, 2.0f},
        {" 2.5 ", true, 2.5f}, {"1e3", true, 1000.0f}, {"2.5E-1", true, 0.25f}, {".5", true, 0.5f},
        {"5.", true, 5.0f},    {"1,5", false, 0},      {"1,000", false, 0},     {"abc", false, 0},
        {"", false, 0},        {".", false, 0},        {"1e", false, 0},        {"1e39", false, 0},
        {"-1e39", false, 0},   {"inf", false, 0},      {"Infinity", false, 0},  {"NaN", false, 0},
        {"0x1p3", false, 0},   {"1.5f", false, 0},     {"- 1", false, 0},
    };
    for (const Case& c : cases) {
        float value = 7.0f;
        EXPECT_EQ(RemoteFloatField::TryParse(c.text, value), c.parses) << "'" << c.text << "'";
        EXPECT_FLOAT_EQ(value, c.parses ? c.value : 7.0f) << "'" << c.text << "'";
    }
}

TEST(RemoteFieldTest, JsonFailsForEmptyBlankMalformedOrMistypedText) {
    TypeRegistry registry;
    // Shared by all the failing texts, so elements left over from a half-read list such as "[1,"
    // would show.
    std::vector<int> value = {1};
    for (const char* text : {"", "   ", "[1,", "{\"a\":", "nope", "[\"a\"]", "{\"a\": 1}"}) {
        std::string error;
        EXPECT_FALSE(RemoteJSONField<std::vector<int>>::TryParse(text, value, registry, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(value, std::vector<int>{1}) << text;
    }
    // Success replaces the old list instead of appending to it, and the error argument may be left
    // out.
    EXPECT_TRUE(RemoteJSONField<std::vector<int>>::TryParse(" [3, 4] ", value, registry));
    EXPECT_EQ(value, (std::vector<int>{3, 4}));
}

// A small asset with one field of each marker.
class SampleRemoteConfig : public RemoteConfig {
public:
    bool flag = true;
    int count = 2;
    float seconds = 30.0f;
    std::vector<int> steps = {1, 2};

protected:
    // The order of these calls is the order of the lines in GetConfigJson. A key that is not
    // listed here is refused by SetJsonToConfig.
    void ListRemoteFields(RemoteFieldList& fields) override {
        fields.Bool("sample_flag", flag);
        fields.Int("sample_count", count);
        fields.Float("sample_seconds", seconds);
        fields.Json("sample_steps", steps);
    }
};

TEST(RemoteConfigTest, ConfigJsonListsEveryRemoteFieldWithItsValue) {
    TypeRegistry registry;
    SampleRemoteConfig config;
    config.seconds = 2.5f;
    // Each line is the key, " - ", the value and a space before the line break. Seconds shows 2.5
    // and not the authored 30, so the text reflects the current values.
    EXPECT_EQ(config.GetConfigJson(registry),
              "sample_flag - true \nsample_count - 2 \nsample_seconds - 2.5 \nsample_steps - [1,2] \n");
    const auto data = RemoteConfigExtensions::GetRemappedData(config, registry);
    EXPECT_EQ(data.at("sample_steps"), "[1,2]");
    EXPECT_EQ(data.size(), 4u);
}

TEST(RemoteConfigTest, ValuesThatDoNotParseLeaveTheAuthoredValueWithOneWarningEach) {
    TypeRegistry registry;
    struct Case {
        const char* key;
        const char* text;
    };
    // 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits; 1e400 is beyond even a
    // double. The unknown key is held to the same rule as a bad value: false, no change, one
    // warning.
    const Case cases[] = {
        {"sample_flag", "abc"},         {"sample_flag", "1"},        {"sample_flag", ""},
        {"sample_count", "abc"},        {"sample_count", "1,5"},     {"sample_count", ""},
        {"sample_count", "4294967296"}, {"sample_seconds", "abc"},   {"sample_seconds", "1,5"},
        {"sample_seconds", ""},         {"sample_seconds", "1e400"}, {"sample_steps", "[1,"},
        {"sample_steps", ""},           {"sample_steps", "abc"},     {"unknown_key", "1"},
    };
    // This switch is static and outlives the test, so it is turned back on after the loop.
    Log::SetConsoleEnabled(false);
    for (const Case& c : cases) {
        // A fresh config and a fresh sink for each row keep an earlier row's value or warning out
        // of its counts.
        SampleRemoteConfig config;
        const std::string before = config.GetConfigJson(registry);
        CaptureLogSink log;
        EXPECT_FALSE(config.SetJsonToConfig(c.key, c.text, registry)) << c.key << " '" << c.text << "'";
        EXPECT_EQ(config.GetConfigJson(registry), before) << c.key << " '" << c.text << "'";
        EXPECT_EQ(log.Count(LogSeverity::Warning), 1u) << c.key << " '" << c.text << "'";
        EXPECT_EQ(log.Lines().size(), 1u) << c.key << " '" << c.text << "'";
    }
    Log::SetConsoleEnabled(true);
}

TEST(RemoteConfigTest, AHugeRemoteTextIsCutInItsWarning) {
    TypeRegistry registry;
    SampleRemoteConfig config;
    CaptureLogSink log;
    Log::SetConsoleEnabled(false);
    // The brackets are never closed, so the text is malformed, and it also nests 100000 levels
    // deep; the parser has to give up without exhausting the stack.
    EXPECT_FALSE(config.SetJsonToConfig("sample_steps", std::string(100000, '['), registry));
    Log::SetConsoleEnabled(true);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The limit is on the whole warning line, so quoting the 100000 characters in full would fail
    // here.
    EXPECT_LT(log.Lines()[0].text.size(), 1000u);
}

}  // namespace
}  // namespace tidora
