#include <gtest/gtest.h>

#include <memory>

#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/PreferenceSamples.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/TempFolder.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// What every preferences implementation promises, run against each of them.
struct MemoryImplementation {
    static std::unique_ptr<IPreferences> Make(const std::filesystem::path&) {
        return std::make_unique<MemoryPreferences>();
    }
};
struct SqliteImplementation {
    static std::unique_ptr<IPreferences> Make(const std::filesystem::path& folder) {
        return std::make_unique<PreferencesStore>(folder);
    }
};

template <typename Implementation>
class PreferencesContractTest : public test::EngineTest {
protected:
    test::TempFolder folder;
    std::unique_ptr<IPreferences> preferences = Implementation::Make(folder.Path());
};

using Implementations = ::testing::Types<MemoryImplementation, SqliteImplementation>;
class ImplementationNames {
public:
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryImplementation> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(PreferencesContractTest, Implementations, ImplementationNames);

TYPED_TEST(PreferencesContractTest, EveryKindReadsBackVerbatim) {
    test::PutSamples(*this->preferences);
    test::ExpectSamples(*this->preferences);
    EXPECT_EQ(this->log.Count(LogSeverity::Warning), 0u);
    EXPECT_EQ(this->log.Count(LogSeverity::Error), 0u);
}

TYPED_TEST(PreferencesContractTest, ReadingAnotherKindAnswersTheFallbackAndWarns) {
    IPreferences& prefs = *this->preferences;
    prefs.SetInt("no_ads", 5);
    EXPECT_EQ(prefs.GetString("no_ads", "fallback"), "fallback");
    EXPECT_EQ(prefs.GetFloat("no_ads", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetInt("no_ads", 0), 5);
    EXPECT_EQ(this->log.Count(LogSeverity::Warning, "no_ads"), 2u);

    // A missing key is no mismatch: fallback without a warning.
    this->log.Clear();
    EXPECT_EQ(prefs.GetInt("missing", 9), 9);
    EXPECT_EQ(prefs.GetString("missing", "x"), "x");
    EXPECT_EQ(this->log.Count(LogSeverity::Warning), 0u);

    // Setting another kind replaces the value and its kind.
    prefs.SetString("no_ads", "now text");
    EXPECT_EQ(prefs.GetString("no_ads"), "now text");
    EXPECT_EQ(prefs.GetInt("no_ads", -7), -7);
}

TYPED_TEST(PreferencesContractTest, DeleteKeyAndDeleteAllRemoveValues) {
    IPreferences& prefs = *this->preferences;
    prefs.SetInt("a", 1);
    prefs.SetString("b", "two");
    prefs.SetFloat("c", 3.0f);

    prefs.DeleteKey("b");
    prefs.DeleteKey("never there");
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_EQ(prefs.GetString("b", "gone"), "gone");
    EXPECT_TRUE(prefs.HasKey("c"));

    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("c"));
    prefs.SetInt("a", 4);
    EXPECT_EQ(prefs.GetInt("a"), 4);
    EXPECT_EQ(this->log.Count(LogSeverity::Error), 0u);
}

}  // namespace
}  // namespace tidora
