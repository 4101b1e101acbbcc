#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace tidora::test {

// `screen` at a size, for fixtures that keep a reference to their engine's screen.
inline Screen& SizedScreen(Screen& screen, int width, int height) {
    screen.SetSize(width, height);
    return screen;
}

// A fixture with a fresh fixed-step engine and a log capture, console silenced. The engine's
// parts are at hand under short names. After each test the scenes' objects are destroyed before
// the fixture's own members (a container, a sound device) go, as an application destroys them
// before its container; a fixture that overrides TearDown calls this one.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Log::SetConsoleEnabled(false); }
    ~EngineTest() override { Log::SetConsoleEnabled(true); }

    void TearDown() override { scenes.DestroyAllObjects(); }

    void Frames(int count) { loop.RunFrames(count); }

    CaptureLogSink log;
    Engine engine;
    FrameLoop& loop = engine.Loop();
    SceneManager& scenes = engine.Scenes();
    TweenManager& tweens = engine.Tweens();
    FingerInput& input = engine.Input();
};

}  // namespace tidora::test
