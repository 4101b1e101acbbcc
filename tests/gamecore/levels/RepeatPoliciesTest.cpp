/*
 * Asks every repeat policy for levels past the end of a list and compares the answers with
 * sequences worked out beforehand. MakeLevels joins a ten-level list, a policy and its services,
 * and IdAt turns each answer into a comparable id. The half-random and unique policies consume a
 * shuffled queue and keep it in preferences under their own key prefix, so the order of requests
 * matters for them. Further tests reopen that store, fill it with faulty values and repeat
 * requests to see that the sequence neither breaks nor skips. The last ones cover lists with no
 * repeatable level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/PredictableRandom.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/RepeatLevelsState.h"
#include "gamecore/levels/RepeatQueueLevelsConfig.h"
#include "gamecore/levels/RepeatRandomHalfLevelsConfig.h"
#include "gamecore/levels/RepeatRandomLevelsConfig.h"
#include "gamecore/levels/RepeatRandomUniqueLevelsConfig.h"
#include "platform/log/Log.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/PreferencesStore.h"
#include "support/TempPath.h"

namespace tidora {
namespace {

// Ten levels L0 … L9; only L3, L5 and L8 repeat.
std::vector<LevelRecord> TenLevels() {
    std::vector<LevelRecord> levels;
    for (int i = 0; i < 10; ++i) {
        // The repeatable levels take positions 0, 1 and 2 in the policies' view: 0 is L3, 1 is L5
        // and 2 is L8. Stored indexes and the orders described below refer to these positions, not
        // to places in the full list.
        levels.push_back({"L" + std::to_string(i), i == 3 || i == 5 || i == 8, {"sub" + std::to_string(i)}});
    }
    return levels;
}

enum class Policy { BuiltIn, Queue, Random, Half, Unique };

// A null result stands for the choice built into LevelsConfig, which is used when no policy object
// is set.
std::shared_ptr<RepeatLevelsConfig> MakePolicy(Policy policy) {
    switch (policy) {
        case Policy::BuiltIn:
            return nullptr;
        case Policy::Queue:
            return std::make_shared<RepeatQueueLevelsConfig>();
        case Policy::Random:
            return std::make_shared<RepeatRandomLevelsConfig>();
        case Policy::Half:
            return std::make_shared<RepeatRandomHalfLevelsConfig>();
        case Policy::Unique:
            return std::make_shared<RepeatRandomUniqueLevelsConfig>();
    }
    return nullptr;
}

// Builds a config with a new policy object but a store supplied by the caller. Two calls with
// stores on the same folder therefore share nothing except what was saved. A null generator is
// passed on as it is.
LevelsConfig MakeLevels(Policy policy, std::shared_ptr<IPreferences> preferences,
                        std::shared_ptr<Random> random = nullptr) {
    LevelsConfig config;
    config.Levels = TenLevels();
    config.m_repeatLevelsConfig = MakePolicy(policy);
    // The built-in choice has no object to receive services, so for it both arguments go unused.
    if (config.m_repeatLevelsConfig) {
        config.m_repeatLevelsConfig->SetServices(std::move(preferences), std::move(random));
    }
    return config;
}

std::string IdAt(LevelsConfig& config, int index) {
    const LevelRecord* level = config.GetLevelConfig(index);
    return level ? level->LevelId : "<none>";
}

// The choice for level indexes 0–30, worked out from the rules with the fixture above:
// - built-in and queue: R = (L3, L5, L8) at (index − 10) mod 3;
// - random: R at (first draw of the engine generator seeded with the index) mod 3;
// - half-random: n = 3, half = 2; every refill (at 10, 13, 16, …, seeded with that index) puts
//   positions 0–1 shuffled before position 2; seeds 10 and 13 order (0, 1) as (1, 0), 16 as (0, 1);
// - unique: every refill is (0, 1, 2) shuffled with its index; seeds 10 and 13 give (2, 1, 0), seed
//   16 gives (0, 1, 2), whose first element equals the last index (0) and moves to the end.
// The seeded orders come from the standard 32-bit Mersenne twister that the seeded shuffle uses.
struct PolicyTable {
    Policy policy;
    const char* name;
    // One id for each index from 0 to 30, so the level index is also the subscript.
    std::vector<std::string> ids;
};

const std::vector<std::string> FIRST_TEN = {"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"};

// The repeats must number 21: with the ten fixed ids that fills indexes 0–30, and the tests
// subscript the result without a bounds check.
std::vector<std::string> WithFirstTen(std::vector<std::string> repeats) {
    std::vector<std::string> ids = FIRST_TEN;
    ids.insert(ids.end(), repeats.begin(), repeats.end());
    return ids;
}

const std::vector<PolicyTable>& Tables() {
    // A trace for the unique policy: the refill at 10 is (2, 1, 0), giving L8, L5, L3, and the one
    // at 13 gives the same. The refill at 16 is (0, 1, 2), but position 0 was just played, so it
    // becomes (1, 2, 0): L5, L8, L3. For the queue, index 14 is (14 − 10) mod 3 = 1, which is L5.
    static const std::vector<PolicyTable> TABLES = {
        {Policy::BuiltIn, "built-in",
         WithFirstTen({"L3", "L5", "L8", "L3", "L5", "L8", "L3", "L5", "L8", "L3", "L5",
                       "L8", "L3", "L5", "L8", "L3", "L5", "L8", "L3", "L5", "L8"})},
        {Policy::Queue, "queue",
         WithFirstTen({"L3", "L5", "L8", "L3", "L5", "L8", "L3", "L5", "L8", "L3", "L5",
                       "L8", "L3", "L5", "L8", "L3", "L5", "L8", "L3", "L5", "L8"})},
        {Policy::Random, "random",
         WithFirstTen({"L8", "L8", "L3", "L8", "L8", "L5", "L5", "L3", "L8", "L3", "L3",
                       "L5", "L5", "L5", "L8", "L5", "L5", "L3", "L5", "L8", "L5"})},
        {Policy::Half, "half-random",
         WithFirstTen({"L5", "L3", "L8", "L5", "L3", "L8", "L3", "L5", "L8", "L3", "L5",
                       "L8", "L3", "L5", "L8", "L5", "L3", "L8", "L5", "L3", "L8"})},
        {Policy::Unique, "unique-random",
         WithFirstTen({"L8", "L5", "L3", "L8", "L5", "L3", "L5", "L8", "L3", "L5", "L8",
                       "L3", "L8", "L5", "L3", "L8", "L5", "L3", "L5", "L8", "L3"})},
    };
    return TABLES;
}

TEST(RepeatPoliciesTest, EachPolicyPicksTheWorkedOutLevelForIndexesZeroToThirty) {
    for (const PolicyTable& table : Tables()) {
        LevelsConfig config = MakeLevels(table.policy, std::make_shared<MemoryPreferences>());
        // Indexes are asked in ascending order without gaps because a refill is seeded with the
        // index at which it happens; skipping some would move the refills and change the expected
        // sequence.
        for (int index = 0; index <= 30; ++index) {
            EXPECT_EQ(IdAt(config, index), table.ids[static_cast<size_t>(index)])
                << table.name << " at index " << index;
        }
    }
}

TEST(RepeatPoliciesTest, StoredStateSurvivesARestartOfTheStore) {
    for (const PolicyTable& table : Tables()) {
        const std::filesystem::path folder = test::MakeTempFolder("tidora-repeat");
        ASSERT_FALSE(folder.empty());
        {
            // The inner block ends the life of the first config, its policy and its store before a
            // second store opens the same folder, so nothing can carry over in memory.
            LevelsConfig config = MakeLevels(table.policy, std::make_shared<PreferencesStore>(folder));
            // Stopping at 14 leaves a refill partly used: the one made at 13 also covers 15. The
            // second config can answer 15 correctly only if the remaining position was saved.
            for (int index = 0; index <= 14; ++index) {
                ASSERT_EQ(IdAt(config, index), table.ids[static_cast<size_t>(index)]) << table.name;
            }
        }
        // A new program on the same data folder goes on where the old one stopped, and still
        // answers the last level and the one before it as they were played.
        LevelsConfig config = MakeLevels(table.policy, std::make_shared<PreferencesStore>(folder));
        EXPECT_EQ(IdAt(config, 14), table.ids[14]) << table.name;
        // Going back one step must not disturb the queue, since the loop after it expects index 15
        // to continue as if 13 had not been asked again.
        EXPECT_EQ(IdAt(config, 13), table.ids[13]) << table.name;
        for (int index = 15; index <= 30; ++index) {
            EXPECT_EQ(IdAt(config, index), table.ids[static_cast<size_t>(index)])
                << table.name << " at " << index;
        }
        std::filesystem::remove_all(folder);
    }
}

TEST(RepeatPoliciesTest, AskingAgainAnswersTheSameLevelWithoutUsingUpAnIndex) {
    struct Case {
        Policy policy;
        const char* prefix;
    };
    // These are the two policies with a stored queue, so they are the ones where a repeated
    // request could use up an entry.
    for (const Case c : {Case{Policy::Half, RepeatRandomHalfLevelsConfig::KEY_PREFIX},
                         Case{Policy::Unique, RepeatRandomUniqueLevelsConfig::KEY_PREFIX}}) {
        auto preferences = std::make_shared<MemoryPreferences>();
        LevelsConfig config = MakeLevels(c.policy, preferences);
        const std::string at10 = IdAt(config, 10);
        const std::string at11 = IdAt(config, 11);
        // Two picks from a refill of three leave one position. This text is the reference: had a
        // repeated request taken another entry, it would differ at the end.
        const std::string remaining = preferences->GetString(std::string(c.prefix) + "rlik");
        EXPECT_EQ(IdAt(config, 11), at11) << c.prefix;
        // Asking for 10 after 11 uses the remembered previous choice. The following request for 11
        // shows that this did not make 10 the latest level, as does the stored 11 at the end.
        EXPECT_EQ(IdAt(config, 10), at10) << c.prefix;
        EXPECT_EQ(IdAt(config, 11), at11) << c.prefix;
        EXPECT_EQ(preferences->GetString(std::string(c.prefix) + "rlik"), remaining) << c.prefix;
        EXPECT_EQ(preferences->GetInt(std::string(c.prefix) + "rlll"), 11) << c.prefix;
    }
}

TEST(RepeatPoliciesTest, RandomPickLeavesTheEngineSequenceWhereItWas) {
    auto random = std::make_shared<Random>(77);
    Random untouched(77);
    LevelsConfig config = MakeLevels(Policy::Random, nullptr, random);
    // One draw on both generators moves them away from their freshly seeded state. A policy that
    // reseeded the shared generator and left it so, or put it back to its starting seed, would
    // then be noticed.
    random->Range(0, 1000);
    untouched.Range(0, 1000);
    IdAt(config, 12);
    IdAt(config, 40);
    // Whole states are compared, not a next value, so a difference that one draw might hide still
    // counts.
    EXPECT_EQ(random->GetState(), untouched.GetState());
}

TEST(RepeatPoliciesTest, HalfRandomPlaysTheFirstHalfOfTheRepeatableLevelsBeforeTheSecond) {
    LevelsConfig config;
    // Five levels make the halves uneven. The first half takes the extra one, so it has positions
    // 0–2 and the second has 3–4.
    for (int i = 0; i < 5; ++i) {
        config.Levels.push_back({"R" + std::to_string(i), true, {"sub"}});
    }
    // No services are set, so this also runs the policy without a preference store or a given
    // generator.
    config.m_repeatLevelsConfig = std::make_shared<RepeatRandomHalfLevelsConfig>();
    // Four refills of five: positions 0–2 in some order, then 3–4, each round.
    for (int round = 0; round < 4; ++round) {
        std::vector<int> positions;
        for (int pick = 0; pick < 5; ++pick) {
            positions.push_back(std::stoi(IdAt(config, 5 + round * 5 + pick).substr(1)));
        }
        std::vector<int> firstPart(positions.begin(), positions.begin() + 3);
        std::vector<int> secondPart(positions.begin() + 3, positions.end());
        // Order within a half is random, so sorting leaves just the membership to compare.
        std::sort(firstPart.begin(), firstPart.end());
        std::sort(secondPart.begin(), secondPart.end());
        EXPECT_EQ(firstPart, (std::vector<int>{0, 1, 2})) << "round " << round;
        EXPECT_EQ(secondPart, (std::vector<int>{3, 4})) << "round " << round;
    }
}

// A remaining-index text that is not a list of integers is refilled (one warning) instead of
// failing the policy on every start; indexes left over from a longer list are skipped.
TEST(RepeatPoliciesTest, FaultyStoredStateIsWarnedAboutAndRepaired) {
    struct Case {
        const char* stored;
        int warnings;
    };
    // Empty items, a space, a trailing comma and a number too large for a 32-bit int all spoil the
    // whole text. The last case is well formed, but none of its indexes fits three levels, so the
    // policy refills without a warning.
    const Case cases[] = {
        {"abc", 1}, {"1,,2", 1}, {"1, 2", 1}, {",", 1}, {"2,", 1}, {"99999999999", 1}, {"7,9,-1", 0},
    };
    for (Policy policy : {Policy::Half, Policy::Unique}) {
        const std::string prefix = policy == Policy::Half ? RepeatRandomHalfLevelsConfig::KEY_PREFIX
                                                          : RepeatRandomUniqueLevelsConfig::KEY_PREFIX;
        for (const Case& c : cases) {
            auto preferences = std::make_shared<MemoryPreferences>();
            preferences->SetString(prefix + "rlik", c.stored);
            // With three repeatable levels 7 is too high and −4 too low as a position. The stored
            // level index 20 makes 21 the next new request, and so the one that has to deal with
            // the queue.
            preferences->SetInt(prefix + "rlli", 7);  // from a longer list
            preferences->SetInt(prefix + "rlll", 20);
            preferences->SetInt(prefix + "rlpi", -4);
            LevelsConfig config = MakeLevels(policy, preferences);
            // A new sink per case starts the count at zero, so the expected number is compared
            // directly.
            CaptureLogSink log;
            Log::SetConsoleEnabled(false);
            const std::string at21 = IdAt(config, 21);
            EXPECT_NE(at21, "<none>") << prefix << c.stored;
            EXPECT_EQ(log.Count(LogSeverity::Warning), static_cast<size_t>(c.warnings)) << prefix << c.stored;
            // Whatever was stored before, the text written back must parse, or the next start
            // would warn again.
            EXPECT_TRUE(RepeatLevelsState::ParseIndexes(preferences->GetString(prefix + "rlik")).has_value());
            const int last = preferences->GetInt(prefix + "rlli");
            EXPECT_TRUE(last >= 0 && last < 3) << prefix << c.stored << " stored " << last;
            // The level before answers from the stored previous index, wrapped into the list.
            EXPECT_NE(IdAt(config, 20), "<none>");
            EXPECT_EQ(IdAt(config, 21), at21);
            Log::SetConsoleEnabled(true);
        }
    }
}

TEST(RepeatPoliciesTest, AListWithoutRepeatableLevelsStillServesEveryIndex) {
    for (const PolicyTable& table : Tables()) {
        LevelsConfig config = MakeLevels(table.policy, std::make_shared<MemoryPreferences>());
        // The flags are cleared after the policy was created but before the first request, so the
        // policy sees the changed list on its first choice.
        for (LevelRecord& level : config.Levels) {
            level.RepeatLevel = false;
        }
        CaptureLogSink log;
        Log::SetConsoleEnabled(false);
        for (int index = 10; index < 40; ++index) {
            // The level ids start with "L" and the null answer with "<", so the first character is
            // enough to prove that a level came back.
            EXPECT_EQ(IdAt(config, index).front(), 'L') << table.name << " at " << index;
        }
        Log::SetConsoleEnabled(true);
        // Thirty requests produce one warning, so the fallback is reported once per config and not
        // per index.
        EXPECT_EQ(log.Count(LogSeverity::Warning), 1u) << table.name;
    }
}

TEST(RepeatPoliciesTest, HalfRandomWithOneLevelAnswersItEvenWhenNotRepeatable) {
    LevelsConfig config;
    config.Levels = {{"only", false, {"sub"}}};
    config.m_repeatLevelsConfig = std::make_shared<RepeatRandomHalfLevelsConfig>();
    // Index 1 is the first past this one-entry list, and 500 is asked without the indexes between,
    // so the policy must cope with a jump.
    EXPECT_EQ(IdAt(config, 1), "only");
    EXPECT_EQ(IdAt(config, 500), "only");
}

}  // namespace
}  // namespace tidora
