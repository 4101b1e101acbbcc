/*
 * Runs one set of expectations against the in-memory and the SQLite preferences, so that code
 * using IPreferences can swap one for the other. Each test is instantiated once per table entry,
 * and the fixture builds a new object through that entry's factory in a new temporary folder.
 * Tests reach it only through the interface and check both the answers and the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/PreferenceSamples.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/TempFolder.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// What every preferences implementation promises, run against each of them.
struct Implementation {
    const char* name;
    // A plain function pointer, so the factories in the table must be lambdas without captures.
    std::unique_ptr<IPreferences> (*make)(const std::filesystem::path& folder);
};

const Implementation IMPLEMENTATIONS[] = {
    {"Memory",
     [](const std::filesystem::path&) -> std::unique_ptr<IPreferences> {
         return std::make_unique<MemoryPreferences>();
     }},
    {"Sqlite",
     [](const std::filesystem::path& folder) -> std::unique_ptr<IPreferences> {
         return std::make_unique<PreferencesStore>(folder);
     }},
};

class PreferencesContractTest : public test::EngineTest,
                                public ::testing::WithParamInterface<Implementation> {
protected:
    test::TempFolder folder;
    // Declared after the folder because its initialiser uses the folder's path. Members are
    // destroyed in reverse order, so the store is closed before the folder object goes away.
    std::unique_ptr<IPreferences> preferences = GetParam().make(folder.Path());
};

// The generator makes the entry's name part of the test name, so names in the table must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Implementations, PreferencesContractTest, ::testing::ValuesIn(IMPLEMENTATIONS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PreferencesContractTest, EveryKindReadsBackVerbatim) {
    test::PutSamples(*preferences);
    test::ExpectSamples(*preferences);
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_P(PreferencesContractTest, ReadingAnotherKindAnswersTheFallbackAndWarns) {
    IPreferences& prefs = *preferences;
    prefs.SetInt("no_ads", 5);
    EXPECT_EQ(prefs.GetString("no_ads", "fallback"), "fallback");
    EXPECT_EQ(prefs.GetFloat("no_ads", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetInt("no_ads", 0), 5);
    // One warning for each of the two mismatched reads above, each naming the key; the matching
    // GetInt adds none and shows that the failed reads left the value alone.
    EXPECT_EQ(log.Count(LogSeverity::Warning, "no_ads"), 2u);

    // A missing key is no mismatch: fallback without a warning.
    log.Clear();
    EXPECT_EQ(prefs.GetInt("missing", 9), 9);
    EXPECT_EQ(prefs.GetString("missing", "x"), "x");
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);

    // Setting another kind replaces the value and its kind.
    prefs.SetString("no_ads", "now text");
    EXPECT_EQ(prefs.GetString("no_ads"), "now text");
    // The old 5 must be gone: an integer read now finds text and answers the fallback.
    EXPECT_EQ(prefs.GetInt("no_ads", -7), -7);
}

TEST_P(PreferencesContractTest, DeleteKeyAndDeleteAllRemoveValues) {
    IPreferences& prefs = *preferences;
    prefs.SetInt("a", 1);
    prefs.SetString("b", "two");
    prefs.SetFloat("c", 3.0f);

    prefs.DeleteKey("b");
    // Deleting an absent key is allowed; the error count at the end covers this call too.
    prefs.DeleteKey("never there");
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_EQ(prefs.GetString("b", "gone"), "gone");
    EXPECT_TRUE(prefs.HasKey("c"));

    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("c"));
    // The store must stay usable after being emptied, and a removed key can be set again.
    prefs.SetInt("a", 4);
    EXPECT_EQ(prefs.GetInt("a"), 4);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

}  // namespace
}  // namespace tidora
