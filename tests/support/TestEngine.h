#pragma once

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/time/FrameLoop.h"

namespace tidora::test {

// A fixture with a fresh fixed-step frame loop and a log capture, console silenced.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Log::SetConsoleEnabled(false); }
    ~EngineTest() override { Log::SetConsoleEnabled(true); }

    void Frames(int count) { loop.RunFrames(count); }

    FrameLoop loop;
    CaptureLogSink log;
};

}  // namespace tidora::test
