#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace tidora {
namespace {

TEST(LogTest, CompositeFormatsFillNumberedPlaceholders) {
    struct Case {
        std::string expected;
        std::string actual;
    };
    const Case cases[] = {
        {"Error on execute command Foo. Sequence command failed.",
         Log::Format("Error on execute command {0}. Sequence command failed.", "Foo")},
        {"b a b", Log::Format("{1} {0} {1}", "a", "b")},
        {"{0}%", Log::Format("{0}%")},              // missing argument: the format as it stands
        {"open { brace", Log::Format("open { brace", 1)},  // malformed: the format as it stands
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(LogTest, CaptureSinkSeesSeveritiesUntilDestroyed) {
    Log::SetConsoleEnabled(false);
    {
        CaptureLogSink capture;
        Log::Info("hello");
        Log::WarningFormat("careful {0}", 2);
        Log::Error("broken");
        ASSERT_EQ(capture.Lines().size(), 3u);
        EXPECT_EQ(capture.Count(LogSeverity::Warning, "careful 2"), 1u);
        EXPECT_EQ(capture.Count(LogSeverity::Error), 1u);
        EXPECT_TRUE(capture.Contains("hello"));
    }
    Log::Info("after the capture is gone");
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace tidora
