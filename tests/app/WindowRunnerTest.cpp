// The windowed run's frame loop, with a window that only counts what it is asked to do.

#include "app/WindowRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/input/ITouchSource.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/input/TouchScript.h"
#include "platform/ui/UiDrawList.h"
#include "support/TempPath.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// It is also its own touch source: when `touches` is null, Touches() returns the window itself,
// whose PumpEvents overload adds no events. A test thus needs a scripted source only when it wants
// fingers.
class CountingWindow final : public IGameWindow, public ITouchSource {
public:
    bool Open(const WindowSettings& settings) override {
        // Kept even when `opens` is false, so a test can see what was asked for either way.
        opened = settings;
        return opens;
    }
    // Not owned. Render reads the clock through this pointer, so Attach has to come before the
    // first Render.
    void Attach(Engine& engine) override { attached = &engine; }
    // Counts first, then compares: with openFrames at 5, calls 1 to 5 return true and the sixth
    // returns false.
    bool PumpEvents() override { return ++pumps <= openFrames; }
    ITouchSource& Touches() override { return touches ? *touches : *this; }
    void PumpEvents(std::vector<PointerEvent>&) override {}
    void Render(SceneManager& scenes) override {
        ++renders;
        gameTimes.push_back(attached->Loop().Time());
        BuildUiDrawList(scenes, lastUi);
    }
    bool SaveScreenshot(const std::string& path) override {
        savedTo.push_back(path);
        return saves;
    }
    void Present() override { ++presents; }

    bool opens = true;
    bool saves = true;
    int openFrames = 1 << 30;         // the player closes the window after this many frames
    ITouchSource* touches = nullptr;  // the player's fingers; none when null
    WindowSettings opened;
    Engine* attached = nullptr;
    int pumps = 0, renders = 0, presents = 0;
    std::vector<std::string> savedTo;
    std::vector<double> gameTimes;  // the game's clock at each drawn frame
    UiDrawList lastUi;
};

class WindowRunnerTest : public test::EngineTest {
protected:
    // Shared by all runs within one test, so text from an earlier run is still in it when a later
    // one is checked.
    std::ostringstream out;
};

TEST_F(WindowRunnerTest, ScreenshotRendersEveryFrameThenSavesOnce) {
    CountingWindow window;
    RunOptions options;
    options.screenshotPath = "shot.png";
    options.frames = 20;
    // The window would stay open far longer, so it is the frame count that ends this run.
    EXPECT_EQ(RunWindowed(options, window, out), 0);
    EXPECT_TRUE(window.opened.offscreenAllowed);
    EXPECT_EQ(window.opened.width, 540);
    EXPECT_EQ(window.opened.height, 960);
    EXPECT_EQ(window.renders, 20);
    // Comparing the whole list proves both the path and that there was just one save.
    EXPECT_EQ(window.savedTo, std::vector<std::string>{"shot.png"});
    EXPECT_FALSE(window.lastUi.commands.empty()) << "the splash is on screen";

    CountingWindow failing;
    failing.saves = false;
    // The frames are drawn as before; only the save fails, and that alone makes the exit status 1.
    EXPECT_EQ(RunWindowed(options, failing, out), 1);
}

TEST_F(WindowRunnerTest, ClosingTheWindowEndsTheRunCleanly) {
    CountingWindow window;
    window.openFrames = 5;
    EXPECT_EQ(RunWindowed(RunOptions{}, window, out), 0);
    EXPECT_FALSE(window.opened.offscreenAllowed) << "play needs a window one can see";
    // The sixth PumpEvents call reports the close, and no frame is drawn or presented for it.
    EXPECT_EQ(window.renders, 5);
    EXPECT_EQ(window.presents, 5);
    EXPECT_TRUE(window.savedTo.empty());
}

TEST_F(WindowRunnerTest, FixedStepFramesAdvanceTheGameBySixtiethsUntilTheAskedFrames) {
    CountingWindow window;
    RunOptions options;
    options.fixedStep = true;
    options.frames = 12;
    EXPECT_EQ(RunWindowed(options, window, out), 0);
    ASSERT_EQ(window.renders, 12);
    EXPECT_EQ(window.presents, 12) << "played on screen, not a screenshot";
    EXPECT_TRUE(window.savedTo.empty());
    for (size_t i = 0; i < window.gameTimes.size(); ++i) {
        // The clock has already moved when a frame is drawn: the first is at 1/60 of a second, not
        // 0, and the twelfth at 12/60, or 0.2.
        EXPECT_DOUBLE_EQ(window.gameTimes[i], static_cast<double>(i + 1) / 60) << "frame " << i + 1;
    }
}

TEST_F(WindowRunnerTest, NoWindowNoRun) {
    CountingWindow window;
    window.opens = false;
    EXPECT_EQ(RunWindowed(RunOptions{}, window, out), 1);
    EXPECT_EQ(window.renders, 0);
}

// What the player's fingers did in the window is written when it closes, on the frames the window
// delivered it, and the run went fixed-step so that those frames replay as they were.
TEST_F(WindowRunnerTest, RecordingWritesTheWindowsTouchesByFrameWhenItCloses) {
    const std::filesystem::path folder = test::MakeTempFolder("tidora-record");
    ScriptedTouchSource fingers;
    // By frame: nothing on 1 to 4, the press on 5, the drag's two steps on 6 and 7, the release on
    // 8, nothing on 9 to 11, then the tap goes down on 12 and up on 13.
    fingers.Wait(4).Press({100.5f, 200.25f}).DragAlong({{300, 200.25f}}, 2).Release().Wait(3).Tap({7, 9}, 1);
    CountingWindow window;
    window.touches = &fingers;
    // Longer than the 13 frames of gestures, so all of them are delivered before the window
    // closes.
    window.openFrames = 20;
    RunOptions options;
    options.recordPath = (folder / "touches.json").string();
    options.dataDir = (folder / "data").string();
    EXPECT_EQ(RunWindowed(options, window, out), 0) << out.str();
    // The options leave fixedStep unset; asking for a recording is enough to get these even steps.
    for (size_t i = 0; i < window.gameTimes.size(); ++i) {
        EXPECT_DOUBLE_EQ(window.gameTimes[i], static_cast<double>(i + 1) / 60) << "frame " << i + 1;
    }
    std::ifstream file(options.recordPath);
    // The empty braces make a default iterator, which marks the end of the stream, so the whole
    // file is read.
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    TouchScript script;
    std::string error;
    ASSERT_TRUE(ParseTouchScript(text, script, error)) << error << text;
    EXPECT_EQ(script.screenWidth, 1080);
    std::vector<uint64_t> frames;
    for (const TouchScript::Frame& frame : script.frames) {
        frames.push_back(frame.frame);
    }
    // Frames without a touch get no entry, so the two waits show only as gaps in the numbers.
    EXPECT_EQ(frames, (std::vector<uint64_t>{5, 6, 7, 8, 12, 13}));
    EXPECT_EQ(script.frames[0].touches,
              (std::vector<PointerEvent>{{PointerEventKind::Down, 0, {100.5f, 200.25f}}}));
    // Entry 5 is frame 13, the end of the tap. Its pointer id is 1 because the drag before it used
    // 0.
    EXPECT_EQ(script.frames[5].touches, (std::vector<PointerEvent>{{PointerEventKind::Up, 1, {7, 9}}}));

    // The parent folder does not exist, so the file cannot be created there.
    options.recordPath = (folder / "no-such-folder" / "touches.json").string();
    CountingWindow closing;
    closing.openFrames = 2;
    EXPECT_EQ(RunWindowed(options, closing, out), 1) << "a recording that cannot be written fails the run";
    EXPECT_NE(out.str().find("Could not write the touch script"), std::string::npos) << out.str();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tidora
