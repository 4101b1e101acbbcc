#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/camera/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/input/FingerInput.h"
#include "platform/input/RecordingTouchSource.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptSource.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// What the game sees of the fingers, with the frame of each event and exact positions.
class FingerJournal {
public:
    explicit FingerJournal(Engine& engine) : m_loop(engine.Loop()) {
        FingerInput& input = engine.Input();
        m_events += input.EventFingerDown.Subscribe([this](const Finger& f) { Note("down", f); });
        m_events += input.EventFingerUpdate.Subscribe([this](const Finger& f) { Note("update", f); });
        m_events += input.EventFingerUp.Subscribe([this](const Finger& f) { Note("up", f); });
        m_events += input.EventFingerSwipe.Subscribe([this](const Finger& f) { Note("swipe", f); });
    }
    std::vector<std::string> lines;

private:
    void Note(const char* event, const Finger& f) {
        lines.push_back(std::to_string(m_loop.FrameCount()) + " " + event + " " + std::to_string(f.Index()) +
                        " " + std::to_string(f.ScreenPosition().x) + "," +
                        std::to_string(f.ScreenPosition().y));
    }
    FrameLoop& m_loop;
    DisposableGroup m_events;
};

// Raw events as a device may send them, faults included, one list a frame.
class RawSource : public ITouchSource {
public:
    std::deque<std::vector<PointerEvent>> frames;
    void PumpEvents(std::vector<PointerEvent>& into) override {
        if (!frames.empty()) {
            into.insert(into.end(), frames.front().begin(), frames.front().end());
            frames.pop_front();
        }
    }
};

// A script recorded from a run replays onto the same frames with the same fingers and positions,
// after a trip through its text: the recording wraps the source, so it must not shift, drop or
// round anything the input acts on.
TEST(TouchScriptTest, RecordedTouchesReplayOnTheSameFramesAfterATripThroughText) {
    struct Case {
        const char* name;
        std::function<void(ScriptedTouchSource&, RawSource&)> touches;
    };
    const Case cases[] = {
        {"drag, flick and two fingers",
         [](ScriptedTouchSource& s, RawSource&) {
             s.Wait(3).Press({540.25f, 300.1f}).DragAlong({{541.3f, 612.7f}, {800.9f, 600.01f}}, 7).Release();
             s.Wait(2).Flick({100.3f, 100.7f}, {433.1f, 90.2f}, 3);
             s.Press({10, 10}, 0).Press({1000, 1800}, 1).MoveTo({20.5f, 30.25f}, 1).Release(0).Release(1);
         }},
        // What the input drops or reads otherwise is recorded as it acts on it: a press of a finger
        // that is down is a move, a move of one that is not down is nothing.
        {"device faults",
         [](ScriptedTouchSource&, RawSource& raw) {
             raw.frames = {{},
                           {{PointerEventKind::Move, 0, {5, 5}}},
                           {{PointerEventKind::Down, 0, {10, 10}}},
                           {{PointerEventKind::Down, 0, {30, 12}}},
                           {{PointerEventKind::Up, 0, {30, 12}}, {PointerEventKind::Up, 0, {31, 12}}},
                           {{PointerEventKind::Down, 2, {7, 8}}, {PointerEventKind::Up, 2, {7, 8}}}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::SetConsoleEnabled(false);
        std::string text;
        std::vector<std::string> played;
        {
            Engine engine;
            engine.GetScreen().SetSize(720, 1280);
            ScriptedTouchSource scripted;
            RawSource raw;
            c.touches(scripted, raw);
            RecordingTouchSource recordScripted(engine.Input(), engine.GetScreen(), scripted);
            RecordingTouchSource recordRaw(engine.Input(), engine.GetScreen(), raw);
            FingerJournal journal(engine);
            engine.Loop().RunFrames(40);
            ASSERT_TRUE(scripted.IsIdle());
            // One device a case: the other recording stays empty.
            const TouchScript& recorded =
                recordScripted.Script().frames.empty() ? recordRaw.Script() : recordScripted.Script();
            ASSERT_FALSE(recorded.frames.empty());
            EXPECT_EQ(recorded.screenWidth, 720);
            EXPECT_EQ(recorded.screenHeight, 1280);
            text = TouchScriptText(recorded);
            played = journal.lines;
        }
        TouchScript script;
        std::string error;
        ASSERT_TRUE(ParseTouchScript(text, script, error)) << error << "\n" << text;
        Engine engine;
        TouchScriptSource replay(engine.Input(), script);
        FingerJournal journal(engine);
        engine.Loop().RunFrames(40);
        EXPECT_TRUE(replay.IsFinished());
        EXPECT_EQ(journal.lines, played) << text;
        Log::SetConsoleEnabled(true);
    }
}

TEST(TouchScriptTest, TextReadsBackBitForBit) {
    TouchScript script;
    script.screenWidth = 1080;
    script.screenHeight = 1920;
    script.frames = {{1, {{PointerEventKind::Down, 15, {0.1f, -3.4e-5f}}}},
                     {2, {{PointerEventKind::Move, 15, {1079.9999f, 1.0e-30f}}}},
                     {100000000, {{PointerEventKind::Up, 15, {-99999.99f, 16777217.0f / 1024}}}}};
    TouchScript read;
    std::string error;
    ASSERT_TRUE(ParseTouchScript(TouchScriptText(script), read, error)) << error;
    EXPECT_EQ(read, script);
}

}  // namespace
}  // namespace tidora
