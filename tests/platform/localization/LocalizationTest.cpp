/*
 * Checks how a key and a language become a text: lookup with fallback to English, choice of the
 * language, and filling of parameters. Two small in-memory tables serve the lookups, while one
 * test loads the JSON files from disk and compares them key by key. The captured log shows which
 * misses were reported.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/localization/DeviceLanguage.h"
#include "platform/localization/Localization.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// Without the variable the path is relative, so the tests then have to run from the directory that
// holds assets.
std::filesystem::path ShippedTables() {
    const char* assets = std::getenv("TIDORA_ASSETS");
    return std::filesystem::path(assets ? assets : "assets") / "localization";
}

class LocalizationTest : public test::EngineTest {
protected:
    // The two tables differ where the tests look: only_english has no German text, so asking for
    // it in German has to reach the English table.
    LocalizationTest() {
        auto tables = std::make_shared<StringTableSource>("Tables");
        tables->SetTable("English", {{"hello", "Hello"},
                                     {"only_english", "Only here"},
                                     {"reward", "+{0} coins for level {[level_number]}, {1}"}});
        tables->SetTable("German", {{"hello", "Hallo"}, {"reward", "+{0} Münzen in Level {[level_number]}"}});
        localization.AddGlobalSource(tables);
    }

    Localization localization;
};

// Reads the file without going through StringTableSource, so the key comparison does not depend on
// the loader. A missing or malformed file, or one without "strings", throws and fails the test.
nlohmann::json ReadStrings(const std::string& language) {
    std::ifstream in(ShippedTables() / (language + ".json"));
    return nlohmann::json::parse(in).at("strings");
}

TEST_F(LocalizationTest, ShippedTablesLoadAndEveryLanguageHasEveryKey) {
    // A separate object, because the fixture's own tables could otherwise supply a text that the
    // files lack.
    Localization shipped;
    shipped.AddGlobalSource(std::make_shared<StringTableSource>("Shipped", ShippedTables()));
    shipped.RefreshSources();
    EXPECT_EQ(shipped.SupportedLanguages(), (std::vector<std::string>{"English", "German"}));
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);

    const nlohmann::json english = ReadStrings("English");
    const nlohmann::json german = ReadStrings("German");
    // Guards the loop below, which would pass without checking anything if there were no keys.
    ASSERT_FALSE(english.empty());
    for (const auto& [key, text] : english.items()) {
        EXPECT_TRUE(german.contains(key)) << key << " has no German text";
    }
    // Every English key was looked up in German, so equal sizes mean that German has no extra keys
    // either.
    EXPECT_EQ(german.size(), english.size());

    ASSERT_TRUE(shipped.SetCurrentLanguage("German"));
    EXPECT_EQ(shipped.Translate("coins_reward", {"25"}), "+25 Münzen");
    EXPECT_EQ(shipped.Translate("error_try_again_notification"), "Fehler, bitte erneut versuchen");
}

TEST_F(LocalizationTest, MissingTextsFallBackToEnglishThenToTheKeyLoggedOnce) {
    ASSERT_TRUE(localization.SetCurrentLanguage("German"));
    EXPECT_EQ(localization.Translate("hello"), "Hallo");
    EXPECT_EQ(localization.Translate("only_english"), "Only here");
    EXPECT_EQ(localization.Translate("nowhere"), "nowhere");
    EXPECT_EQ(localization.Translate("nowhere"), "nowhere");
    EXPECT_EQ(log.Count(LogSeverity::Warning, "'nowhere'"), 1u);
    // The caller's own text takes the place of the key. This key has already been warned about, so
    // the count stays at 1.
    EXPECT_EQ(localization.TranslateOr("nowhere", "Error, try again"), "Error, try again");
    EXPECT_EQ(log.Count(LogSeverity::Warning, "'nowhere'"), 1u);
}

TEST_F(LocalizationTest, LanguageSelectionFallsBackToEnglishAndReportsChanges) {
    std::vector<std::string> changes;
    Disposable subscription = localization.EventLanguageChanged.Subscribe(
        [&](const std::string& language) { changes.push_back(language); });

    EXPECT_EQ(localization.SelectLanguageFor("german"), "German");  // case does not matter
    EXPECT_EQ(localization.SelectLanguageFor("Klingon"), "English");
    EXPECT_EQ(localization.SelectLanguageFor(""), "English");
    EXPECT_FALSE(localization.SetCurrentLanguage("French"));
    EXPECT_EQ(localization.CurrentLanguage(), "English");
    EXPECT_TRUE(localization.SetCurrentLanguage("English"));  // no change, no event
    // "german" adds the first entry and "Klingon", falling back, the second; the later calls find
    // English already current or are refused, so they add nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"German", "English"}));

    // A source of the same name is listed once.
    EXPECT_FALSE(localization.AddGlobalSource(std::make_shared<StringTableSource>("Tables")));
    EXPECT_TRUE(localization.HasGlobalSource("Tables"));
}

TEST_F(LocalizationTest, DeviceLanguageComesFromTheLocaleVariablesInOrder) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string language;
    };
    // Read together, the cases fix the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG: es_ES in LC_ALL,
    // for example, beats fr_FR in LC_MESSAGES. Of the list "ru:en" the first entry counts.
    const std::vector<Case> cases{
        {{{"LANG", "de_DE.UTF-8"}}, "German"},
        {{{"LANG", "pt_BR"}}, "Portuguese"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "French"},
        {{{"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "es_ES.UTF-8"}}, "Spanish"},
        {{{"LC_ALL", "es_ES"}, {"LANGUAGE", "ru:en"}}, "Russian"},
        {{{"LANGUAGE", ""}, {"LANG", "it_IT@euro"}}, "Italian"},
        {{{"LC_ALL", "C"}, {"LANG", "ja_JP.UTF-8"}}, "Japanese"},  // "C" names no language
        {{{"LANG", "POSIX"}}, ""},
        {{{"LANG", "xx_YY"}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // The lookup goes to the case's map, so the locale of the machine running the test has no
        // influence; nullopt means the variable is not set.
        const std::string found =
            DeviceLanguage::FromEnvironment([&](const char* name) -> std::optional<std::string> {
                const auto it = c.environment.find(name);
                return it == c.environment.end() ? std::nullopt : std::optional<std::string>(it->second);
            });
        EXPECT_EQ(found, c.language) << (c.environment.empty() ? "(empty)" : c.environment.begin()->second);
    }
    EXPECT_EQ(DeviceLanguage::FromLocale("zh-Hant-TW"), "Chinese");
}

TEST_F(LocalizationTest, ParametersArePositionalNamedOrFromTheGlobalSources) {
    auto global = std::make_shared<LocalizationParameters>();
    global->Set("level_number", "7");
    localization.AddParameterSource(global);
    EXPECT_FALSE(localization.AddParameterSource(global));

    EXPECT_EQ(localization.Translate("reward", {"50", "well done"}), "+50 coins for level 7, well done");
    // The call's own 9 wins over the global 7, and with a single positional argument {1} has
    // nothing to fill it and stays.
    EXPECT_EQ(localization.Translate("reward", {"50"}, {{"level_number", "9"}}),
              "+50 coins for level 9, {1}");
    global->Remove("level_number");
    EXPECT_EQ(localization.Translate("reward", {}), "+{0} coins for level {[level_number]}, {1}");

    // Braces that are no parameter stay as written.
    EXPECT_EQ(localization.FormatText("{a} {[x} {} {99} {", {"zero"}), "{a} {[x} {} {99} {");
    EXPECT_EQ(localization.FormatText("{0}{0}", {"ab"}), "abab");
}

}  // namespace
}  // namespace tidora
