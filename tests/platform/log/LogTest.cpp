/*
 * Covers placeholder filling, the repair of ill-formed UTF-8 on its way to the sinks, and a sink
 * that captures lines for as long as it lives. Console output is a process-wide switch, so the
 * tests that log turn it off first and on again at the end.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/log/Utf8.h"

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
        {"{0}%", Log::Format("{0}%")},                     // missing argument: the format as it stands
        {"open { brace", Log::Format("open { brace", 1)},  // malformed: the format as it stands
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

// One replacement character per maximal ill-formed part; well-formed text passes unchanged.
TEST(LogTest, TextThatIsNotUtf8ReachesTheSinksWithReplacementCharacters) {
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    // An ill-formed part ends where the next byte can no longer continue a valid sequence. E2 82
    // starts a three-byte character, so the two bytes give one replacement; A0 may not follow ED,
    // so ED A0 80 gives three.
    const Case cases[] = {
        {"ascii and multi-byte", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\x8E",
         "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\x8E"},
        {"sequence cut at the end", "{\"\xE2", "{\"" + R},
        {"sequence cut in the middle", "a\xE2\x82z", "a" + R + "z"},
        {"stray continuation bytes", "\x80\xBF", R + R},
        {"overlong forms", "\xC0\xAF\xE0\x80\xAF", R + R + R + R + R},
        {"surrogate", "\xED\xA0\x80", R + R + R},
        {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"bytes never used", "\xFE\xFF", R + R},
    };
    Log::SetConsoleEnabled(false);
    CaptureLogSink capture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToValidUtf8(c.bytes), c.expected);
        EXPECT_TRUE(IsValidUtf8(ToValidUtf8(c.bytes)));
        // Text counts as valid exactly when the repair leaves it unchanged, which here holds for
        // the first case alone.
        EXPECT_EQ(IsValidUtf8(c.bytes), c.bytes == c.expected);
        // One sink serves all cases, so it is emptied for the check that a single line arrived.
        capture.Clear();
        Log::Error(c.bytes);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].text, c.expected);
    }
    Log::SetConsoleEnabled(true);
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
    // Must not reach the destroyed sink, which would be a use of a dead object.
    Log::Info("after the capture is gone");
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace tidora
