/*
 * Checks how a level index becomes a level record, first from the list itself and then, past its
 * end, from a repeat choice. The fixture wires one level table into one config, so the level tests
 * share the same two sub-levels and read results from the returned records and a captured log.
 * Remote JSON passes through the type registry and the known sub-levels before it may replace the
 * list. Injection is checked as the route by which both the table and the preference store reach a
 * nested config. Level multipliers and the text form of result screen items are tested separately,
 * without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/config/GameCoreConfigTypes.h"
#include "gamecore/levels/LevelMultipliersConfig.h"
#include "gamecore/levels/LevelTypes.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/LevelsConfigAddressable.h"
#include "gamecore/levels/RepeatRandomUniqueLevelsConfig.h"
#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {
namespace {

class LevelsConfigTest : public ::testing::Test {
protected:
    // The registry has to know the level and config types before a test hands it to
    // SetJsonToConfig. Console output is off while a test runs, since several tests provoke
    // warnings and errors on purpose; the destructor turns it on again.
    LevelsConfigTest() {
        Log::SetConsoleEnabled(false);
        registry.Register<ConfigAsset>("Tidora.Core.Modules.ConfigAsset", "Tidora.Core.Modules");
        RegisterLevelTypes(registry);
        RegisterGameCoreConfigTypes(registry);
        known = std::make_shared<LevelsConfigAddressable>();
        // Keys and infos are matched by position: fridge_b is entry 1 of LevelInfos, so its key is
        // entry 1 of Levels, the one starting with "fedc".
        known->Levels = {AssetKey("0123456789abcdef0123456789abcdef"),
                         AssetKey("fedcba9876543210fedcba9876543210")};
        known->LevelInfos = {{"fridge_a", true}, {"fridge_b", false}};
        // With just "second" marked repeatable, an index past the list has a single possible
        // answer and the tests need no knowledge of the choosing order.
        config.Levels = {{"first", false, {"fridge_a"}}, {"second", true, {"fridge_a", "fridge_b"}}};
        config.SetKnownLevels(known);
    }
    ~LevelsConfigTest() override { Log::SetConsoleEnabled(true); }

    TypeRegistry registry;
    std::shared_ptr<LevelsConfigAddressable> known;
    LevelsConfig config;
    // The sink collects from construction on, and each test gets a fresh fixture, so counts start
    // without messages from other tests.
    CaptureLogSink log;
};

TEST_F(LevelsConfigTest, TheListServesItsOwnIndexesAndTheFirstPastItGoesToThePolicy) {
    EXPECT_EQ(config.GetLevelConfig(0)->LevelId, "first");
    EXPECT_EQ(config.GetLevelConfig(1)->LevelId, "second");
    EXPECT_EQ(config.GetLevelConfig(2)->LevelId, "second");  // the only repeatable one
    LevelRecord record;
    EXPECT_TRUE(config.TryGetLevelConfig(record, 1));
    EXPECT_EQ(record.SubLevels, (std::vector<std::string>{"fridge_a", "fridge_b"}));
    // TryGetLevelConfig answers from the list alone. Index 2 equals the list size and fails here,
    // although GetLevelConfig(2) above falls back to a repeatable level.
    EXPECT_FALSE(config.TryGetLevelConfig(record, 2));
    EXPECT_FALSE(config.TryGetLevelConfig(record, -1));
    EXPECT_EQ(config.GetLevelConfig(-1), nullptr);
    LevelsConfig empty;
    EXPECT_EQ(empty.GetLevelConfig(0), nullptr);
    EXPECT_EQ(empty.GetLevelConfig(5), nullptr);
    // Two lookups on the empty list add one error between them, so the message is not repeated per
    // call.
    EXPECT_EQ(log.Count(LogSeverity::Error), 2u);  // the negative index, and the empty list once
}

TEST_F(LevelsConfigTest, ARemoteListInTheContentFormReplacesTheAuthoredOne) {
    // The first entry leaves out repeat_level to show its default, while the second sets it to
    // false. That leaves "x" as the one repeatable level, which is why index 7 further down can be
    // checked against a fixed id.
    const char* remote = R"([{"level_id": "x", "sublevel_ids": ["fridge_b"]},
                             {"level_id": "y", "repeat_level": false, "sublevel_ids": ["fridge_a", "fridge_b"]}])";
    ASSERT_TRUE(config.SetJsonToConfig(LevelsConfig::REMOTE_KEY, remote, registry));
    ASSERT_EQ(config.Levels.size(), 2u);
    EXPECT_EQ(config.Levels[0].LevelId, "x");
    EXPECT_TRUE(config.Levels[0].RepeatLevel);  // the default
    EXPECT_FALSE(config.Levels[1].RepeatLevel);
    EXPECT_EQ(config.GetLevelConfig(7)->LevelId, "x");
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
}

// Lists that could not serve every level index are refused whole: one warning, authored list kept.
TEST_F(LevelsConfigTest, RemoteListsThatCannotBePlayedAreRefused) {
    struct Case {
        const char* what;
        const char* remote;
    };
    // The cases cover both text that does not parse into records and records that parse but break
    // a playing rule, such as a repeated id or a sub-level missing from the known table.
    const Case cases[] = {
        {"empty", "[]"},
        {"no repeatable level",
         R"([{"level_id": "x", "repeat_level": false, "sublevel_ids": ["fridge_a"]}])"},
        {"no sub-levels member", R"([{"level_id": "x"}])"},
        {"empty sub-levels", R"([{"level_id": "x", "sublevel_ids": []}])"},
        {"unknown sub-level", R"([{"level_id": "x", "sublevel_ids": ["fridge_z"]}])"},
        {"repeated id", R"([{"level_id": "x", "sublevel_ids": ["fridge_a"]},
                           {"level_id": "x", "sublevel_ids": ["fridge_b"]}])"},
        {"not a list", R"({"level_id": "x"})"},
        {"wrong member kind", R"([{"level_id": "x", "sublevel_ids": "fridge_a"}])"},
        {"malformed", R"([{"level_id": "x", )"},
        {"empty text", ""},
    };
    for (const Case& c : cases) {
        // The sink keeps counting across the loop, so each case is measured against the count just
        // before it.
        const size_t before = log.Count(LogSeverity::Warning);
        EXPECT_FALSE(config.SetJsonToConfig(LevelsConfig::REMOTE_KEY, c.remote, registry)) << c.what;
        EXPECT_EQ(log.Count(LogSeverity::Warning), before + 1) << c.what;
        ASSERT_EQ(config.Levels.size(), 2u) << c.what;
        EXPECT_EQ(config.Levels[0].LevelId, "first") << c.what;
    }
}

TEST_F(LevelsConfigTest, TheLevelTableAnswersTheFirstEntryOfAnIdAndGuardsItsTwoLists) {
    // This makes LevelInfos three entries long against two keys. The lookup of fridge_b below
    // still succeeds, because its own position 1 has a key; equal lengths are not required.
    known->LevelInfos.push_back({"fridge_a", false});  // a later duplicate is never found
    ASSERT_NE(known->GetLevelInfo("fridge_a"), nullptr);
    EXPECT_TRUE(known->GetLevelInfo("fridge_a")->NeedInstantiate);
    EXPECT_EQ(known->GetLevel("fridge_b")->Text(), "fedcba9876543210fedcba9876543210");
    EXPECT_EQ(known->GetLevelInfo("nope"), nullptr);
    EXPECT_EQ(known->GetLevel("nope"), nullptr);
    // What the level loader sees of it.
    const ILevelAssetTable& table = *known;
    EXPECT_EQ(table.GetLevelAsset("fridge_b").Text(), "fedcba9876543210fedcba9876543210");
    EXPECT_TRUE(table.GetLevelAsset("nope").Text().empty());
    // One key is left, so position 1 of fridge_b points past the keys. GetLevel reports this as
    // null and GetLevelAsset as a key with empty text, the same answers as for an unknown id.
    known->Levels.pop_back();  // the table's lists no longer match
    EXPECT_EQ(known->GetLevel("fridge_b"), nullptr);
    EXPECT_TRUE(table.GetLevelAsset("fridge_b").Text().empty());
}

TEST_F(LevelsConfigTest, InjectingTheGameCoreConfigReachesTheRepeatPolicy) {
    auto preferences = std::make_shared<MemoryPreferences>();
    DependencyContainer container;
    // The store must be bound before Inject runs, because the repeat policy is expected to write
    // its state there.
    container.Bind<IPreferences>().FromInstance(preferences);
    auto gameCore = std::make_shared<GameCoreConfig>();
    gameCore->m_levelsConfigAddressable = known;
    // Only the records are copied. The nested config is not given the table directly, so the
    // refusal of fridge_z at the end proves that Inject passed it on.
    gameCore->m_levelsConfig->Levels = config.Levels;
    gameCore->m_levelsConfig->m_repeatLevelsConfig = std::make_shared<RepeatRandomUniqueLevelsConfig>();
    gameCore->Inject(container);
    EXPECT_EQ(gameCore->m_levelsConfig->GetLevelConfig(4)->LevelId, "second");
    // Index 4 lies past the two records, so the policy chose and stored the index it was asked
    // for. The -1 default tells a missing entry from a stored value.
    EXPECT_EQ(preferences->GetInt("rrulc.rlll", -1), 4);
    // The table handed on is what remote lists are checked against.
    EXPECT_FALSE(gameCore->m_levelsConfig->SetJsonToConfig(
        LevelsConfig::REMOTE_KEY, R"([{"level_id": "x", "sublevel_ids": ["fridge_z"]}])", registry));
}

TEST(LevelMultipliersConfigTest, MultipliersFollowTheTableAndEveryNthLevelPastIt) {
    LevelMultipliersConfig config;
    EXPECT_EQ(config.GetLevelMultiplier(3, 0), 1);  // no items
    for (int level = 0; level <= 4; ++level) {
        // Row n holds n+2, n+3 and n+4, so level 2 gives 4, 5 and 6 for tries 0, 1 and 2. The row
        // and the try can both be read back from a result.
        config.m_levelMultipliersItems.push_back({level, {level + 2, level + 3, level + 4}});
    }
    config.m_showMultiplierEachLevel = 3;
    config.SetRandom(std::make_shared<Random>(9));
    EXPECT_EQ(config.GetLevelMultiplier(2, 0), 4);
    EXPECT_EQ(config.GetLevelMultiplier(2, 7), 6);   // past the end: the last entry
    EXPECT_EQ(config.GetLevelMultiplier(2, -3), 4);  // a negative try counts as the first
    EXPECT_EQ(config.GetLevelMultiplier(5, 0), 1);   // d = 2
    // The row is random, so the test checks a range: second entries run from 0+3 to 4+3. Twenty
    // draws make a pick outside the rows more likely to show.
    for (int draw = 0; draw < 20; ++draw) {
        const int multiplier = config.GetLevelMultiplier(6, 1);  // d = 3: a random item's second entry
        EXPECT_TRUE(multiplier >= 3 && multiplier <= 7) << multiplier;
    }
    EXPECT_GE(config.GetLevelMultiplier(9, 0), 2);  // d = 6: a random item's first entry
    // Zero turns off multipliers past the table: level 6, which drew a row with interval 3, now
    // gives the neutral 1.
    config.m_showMultiplierEachLevel = 0;
    EXPECT_EQ(config.GetLevelMultiplier(6, 0), 1);
    config.m_levelMultipliersItems = {{0, {}}, {7, {2}}};
    EXPECT_EQ(config.GetLevelMultiplier(0, 0), 1);  // no multipliers listed
    EXPECT_EQ(config.GetLevelMultiplier(3, 0), 1);  // a gap inside the table
    // The clone is taken before the source is changed, so its unchanged 2 shows that the
    // multipliers were copied and not shared.
    const LevelMultipliersItem clone = config.m_levelMultipliersItems[1].GetClone();
    config.m_levelMultipliersItems[1].m_multipliers[0] = 9;
    EXPECT_EQ(clone.m_multipliers, std::vector<int>{2});
}

TEST(ResultScreenItemTest, TextFormNamesWhatItsTypeUses) {
    ResultScreenItem item;
    EXPECT_EQ(item.ToString(), "[ResultScreenItem m_resultType=Undefined]");
    item.m_resultType = ResultScreenItem::ResultType::Result;
    EXPECT_EQ(item.ToString(), "[ResultScreenItem m_resultType=Result]");
    item.m_resultType = ResultScreenItem::ResultType::Module;
    item.m_moduleName = "RateUsModule";
    EXPECT_EQ(item.ToString(), "[ResultScreenItem m_resultType=Module m_moduleName=RateUsModule]");
    // The module name set earlier is still in the item, yet the expected text omits it: the
    // current type decides which field is printed.
    item.m_resultType = ResultScreenItem::ResultType::UiPanel;
    item.m_panelReference = AssetKey("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(item.ToString(),
              "[ResultScreenItem m_resultType=UiPanel m_panelReference=0123456789abcdef0123456789abcdef]");
    EXPECT_TRUE(item.m_onWin && item.m_onDefeat);
}

}  // namespace
}  // namespace tidora
