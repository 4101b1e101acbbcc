/*
 * Runs one table of remote keys through two tests, one feeding each key a text that parses and one
 * feeding it texts that do not. The fixture owns the config assets and the type registry, and the
 * table's rows point into those assets, so a write through a row shows up in the fixture's own
 * fields. Values are compared as the JSON text that GetRemappedData gives back, which makes number
 * formatting and member order part of what is checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/modules/ConfigAsset.h"
#include "gamecore/config/GameCoreAnalyticsConfig.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/config/GameCoreConfigTypes.h"
#include "gamecore/levels/LevelMultipliersConfig.h"
#include "gamecore/levels/LevelTypes.h"
#include "gamecore/levels/LevelsConfig.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"
#include "services/ads/AbstractAdConfig.h"
#include "services/remoteconfig/RemoteConfigExtensions.h"
#include "settings/RateUsConfig.h"

namespace tidora {
namespace {

class SampleAdConfig : public AbstractAdConfig {};

// Every remote key of the program on its asset: its default as JSON text, a remote text, and the
// value it leaves.
class RemoteKeyTableTest : public ::testing::Test {
protected:
    RemoteKeyTableTest() {
        Log::SetConsoleEnabled(false);
        registry.Register<ConfigAsset>("Tidora.Core.Modules.ConfigAsset", "Tidora.Core.Modules");
        RegisterLevelTypes(registry);
        RegisterGameCoreConfigTypes(registry);
        // These entries give the two list keys a non-empty default; they must match the authored
        // texts in Rows(), so {0, {2}} here is [{"level":0,"multipliers":[2]}] there.
        levels.Levels = {{"authored", true, {"fridge"}}};
        multipliers.m_levelMultipliersItems = {{0, {2}}};
    }
    ~RemoteKeyTableTest() override { Log::SetConsoleEnabled(true); }

    // The asset is borrowed from the fixture. The authored and taken texts are compared exactly,
    // so a remote "45" for a float key must come back as "45.0".
    struct Row {
        RemoteConfig* asset;
        const char* key;
        const char* authored;
        const char* remote;
        const char* taken;
    };

    // The remote texts also cover lenient input: spaces around a value, any letter case for
    // booleans, a leading plus and a negative count. List items leave members out on purpose: a
    // missing "multipliers" comes back as [], a missing "repeat_level" as true.
    std::vector<Row> Rows() {
        return {
            {&ads, "interstitial_timeout", "30.0", "45", "45.0"},
            {&ads, "ads_inter_load_timeout", "10.0", "12.5", "12.5"},
            {&ads, "ads_banner_load_timeout", "10.0", " 7 ", "7.0"},
            {&analytics, "send_event_game_start", "true", " FALSE ", "false"},
            {&analytics, "send_event_game_fail", "true", "false", "false"},
            {&analytics, "send_event_complete_level", "true", "False", "false"},
            {&analytics, "send_event_complete_load", "true", "fAlSe", "false"},
            {&multipliers, "levels_multipliers_config_list", R"([{"level":0,"multipliers":[2]}])",
             R"([{"level": 3, "multipliers": [2, 3]}, {"level": 4}])",
             R"([{"level":3,"multipliers":[2,3]},{"level":4,"multipliers":[]}])"},
            {&multipliers, "show_multiplier_each_level", "1", "-3", "-3"},
            {&levels, "levels_config_list",
             R"([{"level_id":"authored","repeat_level":true,"sublevel_ids":["fridge"]}])",
             R"([{"level_id": "a", "repeat_level": false, "sublevel_ids": ["x"]}, {"level_id": "b", "sublevel_ids": ["y", "z"]}])",
             R"([{"level_id":"a","repeat_level":false,"sublevel_ids":["x"]},{"level_id":"b","repeat_level":true,"sublevel_ids":["y","z"]}])"},
            {&rateUs, "rate_us_show_after_level", "2", "+5", "5"},
            {&gameCore, GameCoreConfig::DEBUG_TOOLS_REMOTE_KEY, "false", "  TRUE ", "true"},
        };
    }

    TypeRegistry registry;
    SampleAdConfig ads;
    GameCoreAnalyticsConfig analytics;
    LevelMultipliersConfig multipliers;
    LevelsConfig levels;
    RateUsConfig rateUs;
    GameCoreConfig gameCore;
    CaptureLogSink log;
};

TEST_F(RemoteKeyTableTest, EveryKeyStartsAtItsDefaultAndTakesAParsableValue) {
    for (const Row& row : Rows()) {
        const auto before = RemoteConfigExtensions::GetRemappedData(*row.asset, registry);
        // Stops the test here when the key is absent, since at() below would throw.
        ASSERT_EQ(before.count(row.key), 1u) << row.key;
        EXPECT_EQ(before.at(row.key), row.authored) << row.key;
        EXPECT_TRUE(RemoteConfigExtensions::SetJson(*row.asset, row.key, row.remote, registry)) << row.key;
        EXPECT_EQ(RemoteConfigExtensions::GetRemappedData(*row.asset, registry).at(row.key), row.taken)
            << row.key;
    }
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
    // The typed fields are read directly too, to show that the values reached the members and not
    // just the text form.
    EXPECT_FLOAT_EQ(ads.m_interstitialTimeout, 45.0f);
    EXPECT_FALSE(analytics.SendEventGameStart);
    EXPECT_EQ(levels.GetLevelConfig(1)->LevelId, "b");
    EXPECT_EQ(rateUs.RateUsShowAfter, 5);
    EXPECT_TRUE(gameCore.m_debugToolsEnabled);
}

TEST_F(RemoteKeyTableTest, TextsThatDoNotParseLeaveEveryKeyAuthoredWithOneWarningEach) {
    for (const Row& row : Rows()) {
        // The long run of nines is out of range even for the float keys, and the last text is JSON
        // cut off midway.
        for (const char* text :
             {"abc", "1,5", "", "99999999999999999999999999999999999999999", "{\"a\": [1,"}) {
            // The log keeps its entries across the loop, so each text is measured against a fresh
            // count.
            const size_t before = log.Count(LogSeverity::Warning);
            EXPECT_FALSE(row.asset->SetJsonToConfig(row.key, text, registry))
                << row.key << " '" << text << "'";
            EXPECT_EQ(RemoteConfigExtensions::GetRemappedData(*row.asset, registry).at(row.key), row.authored)
                << row.key << " '" << text << "'";
            EXPECT_EQ(log.Count(LogSeverity::Warning), before + 1) << row.key << " '" << text << "'";
        }
    }
}

}  // namespace
}  // namespace tidora
