/*
 * Runs the application headless through RunHeadless and judges it by its exit code, the summary
 * text it prints and the JSON report it leaves on disk. The fixture gives a test its own report
 * path and data folder; Options() points a run at both, and the tests then change the one or two
 * settings they are about. Reports are read back with ReadJson and compared with the data folder
 * where that matters. Start-up, the built-in player, damaged input and unusable paths are covered,
 * and the last test checks the option parser alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"
#include "data/StorageKeys.h"
#include "platform/log/Utf8.h"
#include "platform/storage/PreferencesStore.h"
#include "support/TempPath.h"

namespace tidora {
namespace {

// Parsing runs with exceptions off, so a missing or malformed file comes back as a discarded value
// instead of throwing. is_object() is false for such a value, which is why several tests assert on
// it before they look up keys.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    return nlohmann::json::parse(file, nullptr, false);
}

// Tests may start a run more than once on the same folder. Those that need a clean start between
// runs empty dataDir themselves.
class HeadlessRunTest : public ::testing::Test {
protected:
    // The running test's name is part of the path, so two tests of this fixture do not read each
    // other's report.
    std::filesystem::path report =
        std::filesystem::temp_directory_path() /
        ("tidora-report-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    // The folder has to exist before a run, because some tests put files into it first. The
    // constructor body runs after all member initialisers, so dataDir is set here although it is
    // declared further down.
    HeadlessRunTest() { std::filesystem::create_directories(dataDir); }
    // Removing a path that does not exist is no error for either call, so tests that end without a
    // report need no special case.
    ~HeadlessRunTest() override {
        std::filesystem::remove(report);
        std::filesystem::remove_all(dataDir);
    }
    // Every run here keeps its saved data in a folder of its own.
    RunOptions Options() const {
        RunOptions options;
        options.headless = true;
        options.dataDir = dataDir.string();
        options.reportPath = report.string();
        return options;
    }

    // Derived from report, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::filesystem::path dataDir = report.string() + ".data";
};

TEST_F(HeadlessRunTest, RunsUntilStartUpEndsAndReportsProgressAndLog) {
    RunOptions options = Options();
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(options, out), 0);
    EXPECT_NE(out.str().find("start-up: finished"), std::string::npos) << out.str();

    const nlohmann::json json = ReadJson(report);
    ASSERT_TRUE(json.is_object());
    EXPECT_TRUE(json["startup_finished"].get<bool>());
    ASSERT_TRUE(json["log"].is_array());
    const auto& progress = json["loading_progress"];
    ASSERT_GE(progress.size(), 3u);
    uint64_t lastFrame = 0;
    // A point is a pair of frame number and displayed progress. Two points may share a frame,
    // hence the comparison with >= and not >.
    for (const auto& point : progress) {
        ASSERT_EQ(point.size(), 2u);
        EXPECT_GE(point[0].get<uint64_t>(), lastFrame) << "frames never go back";
        lastFrame = point[0].get<uint64_t>();
        EXPECT_GE(point[1].get<double>(), 0.0);
        EXPECT_LE(point[1].get<double>(), 1.0);
    }
    EXPECT_EQ(progress.back()[1].get<double>(), 1.0) << "the loader ends with 100 %";
    std::vector<double> targets;
    for (const auto& point : json["loading_targets"]) {
        targets.push_back(point[1].get<double>());
    }
    // Waiters, then the module sub-loader's steps 0.45, 0.75, 0.95 and 1 as 0.55 + 0.45 x step.
    const std::vector<double> expected{1.0, 0.25, 0.55, 0.7525, 0.8875, 0.9775, 1.0};
    // The sizes must match before the loop below indexes both lists with one counter.
    ASSERT_EQ(targets.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(targets[i], expected[i], 1e-6) << i;
    }
    // The target 0.55 first jumps the display to 0.25, and the display then eases towards 0.55.
    size_t jump = 0;
    // An exact comparison works here because 0.25 has an exact binary form. If the value is
    // missing, jump ends at progress.size() and the assertion below fails.
    while (jump < progress.size() && progress[jump][1].get<double>() != 0.25) {
        ++jump;
    }
    ASSERT_LT(jump + 1, progress.size()) << "the display never showed 0.25";
    std::vector<double> eased;
    // Collects the samples after the jump up to the first one that reaches 0.55. A display that
    // went from 0.25 directly to 0.55 leaves the list empty.
    for (size_t i = jump + 1; i < progress.size() && progress[i][1].get<double>() < 0.55; ++i) {
        eased.push_back(progress[i][1].get<double>());
    }
    ASSERT_FALSE(eased.empty()) << "the display jumped from 0.25 straight to 0.55";
    // The first sample after the jump must already have moved on; is_sorted below still lets later
    // neighbours be equal.
    EXPECT_GT(eased.front(), 0.25);
    EXPECT_TRUE(std::is_sorted(eased.begin(), eased.end()));

    // The fresh player's document as the run left it in the data folder.
    ASSERT_TRUE(json["saved_documents"][StorageKeys::USER].is_string()) << json["saved_documents"].dump(2);
    // The report holds a saved document as a string that itself contains JSON, so it takes a
    // second parse to reach its fields.
    const nlohmann::json user =
        nlohmann::json::parse(json["saved_documents"][StorageKeys::USER].get<std::string>());
    EXPECT_EQ(user["CurrentLevelNumber"], 1);
    // Opens the store again from disk, which proves that the report shows what was really saved
    // and not just what the run held in memory.
    EXPECT_EQ(json["saved_documents"][StorageKeys::USER],
              PreferencesStore(dataDir).GetString(StorageKeys::USER));
    EXPECT_TRUE(json["states"].is_array());
    EXPECT_TRUE(json["analytics_events"].is_array());
}

// The data folder is not emptied in between, so the second run starts on what the first one left
// and must still report the same. The reports are compared as parsed values; key order and white
// space do not count.
TEST_F(HeadlessRunTest, SameRunGivesTheSameReport) {
    RunOptions options = Options();
    std::ostringstream out;
    ASSERT_EQ(RunHeadless(options, out), 0);
    const nlohmann::json first = ReadJson(report);
    ASSERT_EQ(RunHeadless(options, out), 0);
    EXPECT_EQ(ReadJson(report), first);
}

// The built-in player follows the cup solver's plans through the real input path: every shipped
// level is played to its end from a fresh install, and nothing goes wrong on the way.
TEST_F(HeadlessRunTest, BuiltInPlayerCompletesTheThirtyShippedLevels) {
    RunOptions options = Options();
    options.levels = 30;
    std::ostringstream out;
    ASSERT_EQ(RunHeadless(options, out), 0) << out.str();
    EXPECT_NE(out.str().find("levels completed: 30 of 30"), std::string::npos) << out.str();

    const nlohmann::json json = ReadJson(report);
    ASSERT_TRUE(json["log"].is_array());
    for (const auto& line : json["log"]) {
        // A single warning is enough to fail, not just an error.
        EXPECT_EQ(line["severity"], "info") << line.dump();
    }
    ASSERT_TRUE(json["saved_documents"][StorageKeys::USER].is_string()) << json["saved_documents"].dump(2);
    const nlohmann::json user =
        nlohmann::json::parse(json["saved_documents"][StorageKeys::USER].get<std::string>());
    EXPECT_EQ(user["CurrentLevelIndex"]["Value"], 30) << user.dump(2);
}

// With a frame count given, the run ends with success after that many frames even though start-up
// is still under way.
TEST_F(HeadlessRunTest, FixedFrameCountStopsEarlyWithoutFailing) {
    RunOptions options = Options();
    options.frames = 5;
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(options, out), 0);
    const nlohmann::json json = ReadJson(report);
    EXPECT_EQ(json["frames"].get<int>(), 5);
    EXPECT_FALSE(json["startup_finished"].get<bool>());
}

TEST_F(HeadlessRunTest, UnwritableReportIsAnErrorExit) {
    // A missing folder fails on open; a full disk only when the text is written out.
    for (const std::string& path :
         {(report / "no-such-folder" / "report.json").string(), std::string("/dev/full")}) {
        SCOPED_TRACE(path);
        RunOptions options = Options();
        options.frames = 1;
        // The first path lies below the report path, which does not exist in this test, so opening
        // fails. On Linux /dev/full opens normally and refuses the data as if the disk were full.
        options.reportPath = path;
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(options, out), 1);
        EXPECT_NE(out.str().find("Could not write the report"), std::string::npos) << out.str();
        // The summary must not name a report that could not be written.
        EXPECT_EQ(out.str().find("  report: "), std::string::npos) << out.str();
    }
}

// Bytes that are not UTF-8 in outside text end up quoted in the log; the report still writes.
TEST_F(HeadlessRunTest, TextThatIsNotUtf8InAStoredDocumentOrAContentFileIsReportedReadably) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& data, const std::filesystem::path& assets)> damage;
    };
    const Case cases[] = {
        {"stored document",
         [](const std::filesystem::path& data, const std::filesystem::path&) {
             // 0xE2 opens a three-byte UTF-8 sequence, and the text ends right after it, so the
             // character is cut off.
             PreferencesStore(data).SetString("Orvel.GameCore.Main.DataModel", "{\"\xE2");
         }},
        {"scene file",
         [](const std::filesystem::path&, const std::filesystem::path& assets) {
             std::ofstream(assets / "scenes" / "Game.json", std::ios::trunc) << "{\"name\": \"\xE2";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The damage is done to a copy, so the shipped content stays intact for the other tests.
        const std::filesystem::path assets = test::MakeTempFolder("tidora-assets");
        std::filesystem::copy(TIDORA_DEFAULT_ASSETS, assets, std::filesystem::copy_options::recursive);
        // Without this the second case would start on the document the first one damaged.
        std::filesystem::remove_all(dataDir);
        c.damage(dataDir, assets);
        RunOptions options = Options();
        options.assetsDir = assets.string();
        // A fixed frame count ends the run whether or not start-up gets through the damaged input.
        options.frames = 200;
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(options, out), 0) << out.str();
        std::ifstream file(report);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        // Checked on the raw text, before the parser has had a chance to reject it.
        EXPECT_TRUE(IsValidUtf8(text));
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(json.is_object()) << text;
        EXPECT_NE(json["log"].dump().find("\xEF\xBF\xBD"), std::string::npos)
            << "the bad byte shows as U+FFFD";
        EXPECT_TRUE(IsValidUtf8(out.str()));
        std::filesystem::remove_all(assets);
    }
}

// What goes wrong while the application is being built counts like anything later.
TEST_F(HeadlessRunTest, StartUpErrorsReachTheSummaryAndTheReport) {
    struct Case {
        const char* name;
        std::function<std::string(const std::filesystem::path& data)> prepare;  // answers --data-dir
        const char* expected;
    };
    const Case cases[] = {
        {"damaged store moved aside",
         [](const std::filesystem::path& data) {
             std::ofstream(data / PreferencesStore::FILE_NAME) << "not a database at all, just some text";
             return data.string();
         },
         "moved it to"},
        {"data folder is a file",
         [](const std::filesystem::path& data) {
             std::ofstream(data / "file") << "x";
             return (data / "file").string();
         },
         "Could not create the data folder"},
        {"data folder is a device", [](const std::filesystem::path&) { return std::string("/dev/null"); },
         "Could not create the data folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir);
        // The folder is made again because prepare writes into it with ofstream, which does not
        // create folders.
        std::filesystem::create_directories(dataDir);
        RunOptions options = Options();
        options.dataDir = c.prepare(dataDir);
        options.frames = 1;
        std::ostringstream out;
        // Logged errors alone do not change the exit code; they show in the summary and the
        // report.
        EXPECT_EQ(RunHeadless(options, out), 0);
        // The leading space matters: "10 errors" contains "0 errors" but not " 0 errors".
        EXPECT_EQ(out.str().find(" 0 errors"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find(c.expected), std::string::npos) << out.str();
        const nlohmann::json json = ReadJson(report);
        ASSERT_TRUE(json.is_object());
        EXPECT_NE(json["log"].dump().find(c.expected), std::string::npos) << json.dump(2);
    }
}

TEST_F(HeadlessRunTest, MissingContentFolderStopsAtOnceWithAMessage) {
    // Two ways to have no content: a folder that does not exist, and one that exists but is empty.
    for (const std::string& assets : {(dataDir / "nonexistent").string(), dataDir.string()}) {
        SCOPED_TRACE(assets);
        RunOptions options = Options();
        options.assetsDir = assets;
        std::ostringstream out;
        EXPECT_NE(RunHeadless(options, out), 0);
        EXPECT_NE(out.str().find("Tidora cannot start"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find(assets), std::string::npos) << out.str();
        EXPECT_FALSE(std::filesystem::exists(report)) << "nothing ran";
    }
}

TEST(RunOptionsTest, EmptyPathsAreRefused) {
    for (const char* option : {"--data-dir", "--report", "--assets", "--screenshot"}) {
        SCOPED_TRACE(option);
        const char* argv[] = {"tidora", "--headless", option, ""};
        const ParsedOptions parsed = ParseRunOptions(4, argv);
        ASSERT_TRUE(parsed.exitCode.has_value());
        EXPECT_NE(*parsed.exitCode, 0);
    }
    // The counterpart: the same option with a real value leaves exitCode unset, which means the
    // program may go on.
    const char* argv[] = {"tidora", "--headless", "--data-dir", "saves"};
    const ParsedOptions parsed = ParseRunOptions(4, argv);
    EXPECT_FALSE(parsed.exitCode.has_value());
    EXPECT_EQ(parsed.options.dataDir, "saves");
}

}  // namespace
}  // namespace tidora
