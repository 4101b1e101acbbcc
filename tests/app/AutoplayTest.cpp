/*
 * Plays the whole game without a device and judges it by what a run leaves behind: its exit code,
 * its console text and a JSON report. The built-in player makes a run, its touches can be saved as
 * a script, and a later run replays that script so the level entries of the two reports can be
 * compared. Runs of one test share a temporary folder and are told apart by the name given to
 * Options; the same name finds the report again once RunHeadless has returned. Other tests feed in
 * bad scripts and clashing command lines and expect a refusal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/HeadlessRunner.h"
#include "app/MenuPlayer.h"
#include "app/RunOptions.h"
#include "app/RunRecorder.h"
#include "app/WindowRunner.h"
#include "data/StorageKeys.h"
#include "platform/input/ITouchSource.h"
#include "platform/input/TouchScript.h"
#include "platform/log/Utf8.h"
#include "support/TempPath.h"

namespace tidora {
namespace {

// Binary mode keeps the bytes as they are on disk, which the byte-for-byte comparison of two
// reports relies on. A file that cannot be opened reads as an empty string, not as an error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Each run keeps its data, report and script in folders of its own under one temporary folder.
class AutoplayTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so a test that stops halfway still removes the data of all
    // its runs.
    ~AutoplayTest() override { std::filesystem::remove_all(root); }

    // "first" gives the data folder root/first and the report root/first.json. A name not used
    // before in the test means an empty install; reusing one would go on from the progress stored
    // there.
    RunOptions Options(const std::string& run) const {
        RunOptions options;
        options.dataDir = (root / run).string();
        options.reportPath = (root / (run + ".json")).string();
        return options;
    }
    // Exceptions are turned off for the parse, so a missing or broken report comes back as a
    // discarded value, which fails is_object() instead of throwing.
    nlohmann::json Report(const std::string& run) const {
        return nlohmann::json::parse(ReadText(root / (run + ".json")), nullptr, false);
    }
    // The user document is stored as JSON text inside the JSON report, so it has to be parsed a
    // second time. Gives -1 when that entry is not a string, a value no stored index in these
    // tests has.
    static int StoredLevelIndex(const nlohmann::json& report) {
        const auto& user = report["saved_documents"][StorageKeys::USER];
        return user.is_string()
                   ? nlohmann::json::parse(user.get<std::string>())["CurrentLevelIndex"]["Value"].get<int>()
                   : -1;
    }

    // GoogleTest builds a new fixture for each test, so no two tests share this folder.
    std::filesystem::path root = test::MakeTempFolder("tidora-autoplay");
};

// The CI play-through: the built-in player plays two levels from a fresh install through the real
// input path, the report lists them, and a second run with the same seed writes the same bytes.
TEST_F(AutoplayTest, TwoLevelsArePlayedAndReportedTheSameEachRun) {
    RunOptions options = Options("first");
    options.autoplay = true;
    options.levels = 2;
    std::ostringstream out;
    ASSERT_EQ(RunHeadless(options, out), 0) << out.str();
    EXPECT_NE(out.str().find("levels completed: 2 of 2"), std::string::npos) << out.str();
    // The stored index counts from 0 and names the level to play next: with level_01 (0) and
    // level_02 (1) done, it is 2.
    EXPECT_NE(out.str().find("stored progress: level index 2"), std::string::npos) << out.str();

    const nlohmann::json report = Report("first");
    ASSERT_TRUE(report.is_object());
    const nlohmann::json& levels = report["levels"];
    ASSERT_EQ(levels.size(), 2u) << levels.dump(2);
    // Starting from 0 also demands that the first level begins after frame 0. From then on each
    // level must begin later than the frame at which the one before it ended.
    uint64_t previousEnd = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i);
        const nlohmann::json& level = levels[i];
        EXPECT_EQ(level["level_id"], i == 0 ? "level_01" : "level_02");
        EXPECT_EQ(level["index"], i);
        EXPECT_TRUE(level["completed"].get<bool>());
        EXPECT_TRUE(level["ended"].get<bool>());
        const uint64_t first = level["first_frame"].get<uint64_t>();
        const uint64_t last = level["last_frame"].get<uint64_t>();
        EXPECT_GT(first, previousEnd);
        EXPECT_GT(last, first);
        previousEnd = last;
        // Game time is counted in frames of 1/60 second: a level from frame 100 to frame 700 has
        // 600 frames and 10 game seconds.
        EXPECT_EQ(level["frames"].get<uint64_t>(), last - first);
        EXPECT_NEAR(level["game_seconds"].get<double>(), static_cast<double>(last - first) / 60, 1e-6);
        EXPECT_GT(level["moves"].get<int>(), 0);
        EXPECT_GT(level["scrolls"].get<int>(), 0) << "the player brings items before their columns";
        // Only the type is checked, so a level played without a single turn passes.
        EXPECT_TRUE(level["turns"].is_number_integer()) << level.dump();
        EXPECT_GT(level["coins"].get<int>(), 0);
        EXPECT_TRUE(level["log"].empty()) << level["log"].dump(2);
        // The level's states in order, from its start to the menu it ends at.
        const nlohmann::json& states = level["states"];
        // Each entry is a pair of frame and state class. Three is the least that can hold the
        // start, the completion and the menu, and the check must stop the test here because
        // front() and back() need a list that is not empty.
        ASSERT_GE(states.size(), 3u) << states.dump();
        EXPECT_EQ(states.front()[0], first);
        EXPECT_EQ(states.front()[1], "CustomLevelStartState");
        EXPECT_EQ(states.back()[0], last);
        EXPECT_EQ(states.back()[1], "CustomMenuState");
        EXPECT_NE(states.dump().find("CustomLevelCompleteState"), std::string::npos) << states.dump();
    }
    // This is the log of the whole run, including what was written outside the levels.
    for (const auto& line : report["log"]) {
        EXPECT_EQ(line["severity"], "info") << line.dump();
    }
    EXPECT_EQ(StoredLevelIndex(report), 2);

    // Only the run name differs from the first run. Its separate data folder matters: on the first
    // run's folder this one would start at the third level.
    RunOptions again = Options("second");
    again.autoplay = true;
    again.levels = 2;
    ASSERT_EQ(RunHeadless(again, out), 0) << out.str();
    // Anything in the report that depended on the folder name or the wall clock would show up
    // here. The first report was parsed above, so two missing files cannot pass as equal.
    EXPECT_EQ(ReadText(root / "second.json"), ReadText(root / "first.json"));
}

// The built-in player's touches, recorded while it plays a level, replayed by a script on a fresh
// install: the level goes the same way, frame for frame, so the script drives the real game.
TEST_F(AutoplayTest, RecordedPlayReplaysFrameForFrame) {
    RunOptions played = Options("played");
    played.autoplay = true;
    played.levels = 1;
    // The recording must be complete when RunHeadless returns, because the second run reads the
    // same file as its script.
    played.recordPath = (root / "touches.json").string();
    std::ostringstream out;
    ASSERT_EQ(RunHeadless(played, out), 0) << out.str();
    const nlohmann::json bot = Report("played");
    ASSERT_EQ(bot["levels"].size(), 1u);
    // Stops here if the level was not finished, since two equal entries of a failed level would
    // prove little.
    ASSERT_TRUE(bot["levels"][0]["completed"].get<bool>());

    RunOptions replayed = Options("replayed");
    // Autoplay and the level count stay unset: a script cannot be combined with either, and every
    // touch has to come from the file.
    replayed.scriptPath = played.recordPath;
    ASSERT_EQ(RunHeadless(replayed, out), 0) << out.str();
    const nlohmann::json replay = Report("replayed");
    // The same level entry: its frames, moves, coins and states with their frames.
    EXPECT_EQ(replay["levels"], bot["levels"]);
    EXPECT_EQ(StoredLevelIndex(replay), 1);
    EXPECT_EQ(StoredLevelIndex(bot), 1);
    for (const auto& line : replay["log"]) {
        EXPECT_EQ(line["severity"], "info") << line.dump();
    }
}

// A script that cannot be replayed as written stops the run before it starts, with one line that
// says what is wrong and where.
TEST_F(AutoplayTest, ScriptsThatCannotBeReplayedAreRefusedWithOneLine) {
    // Ends right after the "frames" key, so each case adds the list and the closing brace itself,
    // as in head + "[" + frame(...) + "]}".
    const std::string head =
        R"({"format": "tidora-touch-script", "version": 1, "screen": {"width": 1080, "height": 1920}, "frames": )";
    // The position is the same valid one in every touch, so a case built with this differs only in
    // phase, finger or order.
    auto touch = [](const char* phase, int finger = 0) {
        return std::string(R"({"phase": ")") + phase + R"(", "finger": )" + std::to_string(finger) +
               R"(, "x": 5, "y": 6})";
    };
    auto frame = [](int number, const std::string& touches) {
        return R"({"frame": )" + std::to_string(number) + R"(, "touches": [)" + touches + "]}";
    };
    // The message is a fragment to be found in the printed line, so it can be as short as "must be
    // from 1" where the full range is checked by another case.
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"not JSON", "{\"format\": ", "malformed JSON"},
        {"empty file", "", "empty"},
        // The parser quotes where it stopped; the line stays text.
        {"bytes that are not text", "{\"format\": \xE7\xDD\x99", "malformed JSON"},
        {"a bare list", "[]", "$: a touch script is an object"},
        {"another format", R"({"format": "x", "version": 1})", "$.format: must be \"tidora-touch-script\""},
        {"a later version", R"({"format": "tidora-touch-script", "version": 2})",
         "$.version: this program reads version 1"},
        {"no screen", R"({"format": "tidora-touch-script", "version": 1, "frames": []})",
         "$: \"screen\" is missing"},
        {"frames not a list", head + "{}}", "$.frames: must be a list"},
        {"unknown phase", head + "[" + frame(3, touch("hover")) + "]}",
         "$.frames[0].touches[0].phase: unknown phase \"hover\""},
        {"negative frame", head + "[" + frame(-4, touch("press")) + "]}",
         "$.frames[0].frame: must be from 1 to 100000000"},
        {"frame zero", head + "[" + frame(0, touch("press")) + "]}", "$.frames[0].frame: must be from 1"},
        {"frames out of order",
         head + "[" + frame(5, touch("press")) + "," + frame(3, touch("release")) + "]}",
         "$.frames[1].frame: frame 3 comes after frame 5"},
        {"a frame twice", head + "[" + frame(5, touch("press")) + "," + frame(5, touch("release")) + "]}",
         "frame 5 comes after frame 5"},
        {"move without a press", head + "[" + frame(2, touch("move")) + "]}",
         "$.frames[0].touches[0]: move of finger 0, which is not down"},
        {"release of another finger",
         head + "[" + frame(2, touch("press", 0)) + "," + frame(3, touch("release", 1)) + "]}",
         "$.frames[1].touches[0]: release of finger 1, which is not down"},
        {"press twice", head + "[" + frame(2, touch("press") + "," + touch("press")) + "]}",
         "$.frames[0].touches[1]: press of finger 0, which is down already"},
        {"finger out of range", head + "[" + frame(2, touch("press", 16)) + "]}",
         "finger: must be from 0 to 15"},
        {"position off any screen",
         head + R"([{"frame": 1, "touches": [{"phase": "press", "finger": 0, "x": 1e300, "y": 0}]}]})",
         "$.frames[0].touches[0].x: must be a screen position"},
        {"no touches", head + "[" + frame(2, "") + "]}",
         "$.frames[0].touches: must be a list of at least one"},
        {"too many touches in a frame",
         [&] {
             // One press and 64 moves make 65 touches, one over the limit. The moves follow the
             // press of the same finger, so the count is the only thing wrong with the frame.
             std::string touches = touch("press");
             for (int i = 0; i < 64; ++i) {
                 touches += "," + touch("move");
             }
             return head + "[" + frame(2, touches) + "]}";
         }(),
         "holds 65 touches, more than the 64"},
        {"a screen without size",
         head.substr(0, head.find("\"screen\"")) + R"("screen": {"width": 0, "height": 5}, "frames": []})",
         "$.screen.width: must be from 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = root / "script.json";
        // Every case overwrites the same file, and the temporary stream closes at the end of the
        // statement, before the run reads it. Binary mode passes the bytes that are not text
        // through unchanged.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        RunOptions options = Options("bad");
        options.scriptPath = file.string();
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(options, out), 1);
        const std::string said = out.str();
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        // Exactly one newline means exactly one line, even where the parser's own message is
        // quoted in it.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_TRUE(IsValidUtf8(said)) << said;
        // The run name "bad" is shared by all the cases, so a report left by any of them would
        // fail the ones after it as well.
        EXPECT_FALSE(std::filesystem::exists(options.reportPath)) << "nothing ran";
    }
    // A file too large to be a script is refused before it is read whole, as is one that is not there.
    const std::filesystem::path large = root / "large.json";
    std::ofstream(large) << " ";
    // Growing a one-byte file to one byte past the limit tests the boundary itself without writing
    // that much text.
    std::filesystem::resize_file(large, TouchScript::MAX_TEXT_BYTES + 1);
    for (const auto& [path, message] :
         {std::pair{large, "larger than the"}, std::pair{root / "missing.json", "No such file"}}) {
        SCOPED_TRACE(path.string());
        RunOptions options = Options("bad");
        options.scriptPath = path.string();
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(options, out), 1);
        EXPECT_NE(out.str().find(message), std::string::npos) << out.str();
    }
}

// ParseRunOptions reports a refusal by setting exitCode; a command line it accepts leaves it
// empty.
TEST(AutoplayOptionsTest, PlayAndReplayOptionsGoTogetherOnlyWhereTheyCan) {
    struct Case {
        std::vector<const char*> argv;
        bool accepted;
    };
    const Case cases[] = {
        {{"tidora", "--levels", "3"}, true},
        {{"tidora", "--autoplay", "--record", "t.json"}, true},
        {{"tidora", "--script", "t.json", "--autoplay"}, false},
        {{"tidora", "--script", "t.json", "--levels", "2"}, false},
        {{"tidora", "--script", "t.json", "--record", "u.json"}, false},
        {{"tidora", "--record", "t.json", "--screenshot", "s.png"}, false},
        {{"tidora", "--record", "t.json", "--autoplay-cups"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv[1]);
        std::ostringstream silence;
        // What the parser prints is caught in a buffer that lives for one pass of the loop. Both
        // streams must get their old buffers back before it is destroyed, or later output would go
        // to freed memory.
        auto* oldOut = std::cout.rdbuf(silence.rdbuf());
        auto* oldErr = std::cerr.rdbuf(silence.rdbuf());
        const ParsedOptions parsed = ParseRunOptions(static_cast<int>(c.argv.size()), c.argv.data());
        std::cout.rdbuf(oldOut);
        std::cerr.rdbuf(oldErr);
        EXPECT_EQ(!parsed.exitCode.has_value(), c.accepted);
    }
    // No --autoplay is given here: the level count alone has to switch the player on.
    const char* argv[] = {"tidora", "--levels", "3"};
    EXPECT_TRUE(ParseRunOptions(3, argv).options.autoplay) << "--levels plays with the built-in player";
}

}  // namespace
}  // namespace tidora

namespace tidora {
namespace {

// A window with no device behind it.
class BlankWindow final : public IGameWindow, public ITouchSource {
public:
    bool Open(const WindowSettings&) override { return true; }
    void Attach(Engine&) override {}
    bool PumpEvents() override { return true; }
    // The window is its own touch source and its event list stays empty, so the only touches in
    // the game are those the built-in player makes.
    ITouchSource& Touches() override { return *this; }
    void PumpEvents(std::vector<PointerEvent>&) override {}
    void Render(SceneManager&) override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    void Present() override {}
};

// A level played in a window under the fixed step goes as it goes headless: what the window
// records replays headless frame for frame.
TEST_F(AutoplayTest, ALevelPlayedInAWindowReplaysHeadless) {
    RunOptions options = Options("window");
    options.fixedStep = true;
    BlankWindow window;
    std::ostringstream out;
    WindowedGame game(options, window, out, nullptr);
    // Declared after the game, so both are destroyed before it; they were built on the application
    // it created.
    std::unique_ptr<RunRecorder> recorder;
    std::unique_ptr<MenuPlayer> player;
    // Has to be registered before Start, because the loop below uses the player straight after it.
    game.OnApplicationCreated([&](Application& application) {
        recorder = std::make_unique<RunRecorder>(application);
        player = std::make_unique<MenuPlayer>(application, true, true);
    });
    ASSERT_TRUE(game.Start()) << out.str();
    // Gives up after 7200 frames, two minutes at 60 a second. Waiting for the menu lets the
    // level's entry reach its last state, and stopping there keeps a second level out of the
    // report.
    for (int frame = 0; frame < 60 * 120 && !(player->LevelsCompleted() == 1 && player->IsAtMenu());
         ++frame) {
        game.Frame();
    }
    ASSERT_EQ(player->LevelsCompleted(), 1);
    const std::filesystem::path script = root / "window-touches.json";
    // The stream is a temporary, so the script is flushed and closed before the headless run opens
    // it.
    std::ofstream(script) << TouchScriptText(*player->RecordedTouches());
    // Taken from the recorder in memory; this run's report path is not read.
    const nlohmann::json windowLevels = nlohmann::json::parse(recorder->ReportText())["levels"];
    ASSERT_EQ(windowLevels.size(), 1u);

    RunOptions replayed = Options("replayed");
    replayed.scriptPath = script.string();
    ASSERT_EQ(RunHeadless(replayed, out), 0) << out.str();
    EXPECT_EQ(Report("replayed")["levels"], windowLevels);
}

}  // namespace
}  // namespace tidora
