/*
 * Runs connection checks against a fake web client whose scripted answers arrive as the test steps
 * the frame loop. A test scripts a URL, starts a check and then advances frames, since nothing is
 * answered inside the starting call. The callback form reports to its own caller, while the
 * awaited form passes its answer through a static result that overlapping checks share. That
 * sharing explains why one check can end with the answer of another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/NetworkExtension.h"
#include "platform/web/FakeWebClient.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

const std::string PROBE = "https://probe.test/ping";

class NetworkExtensionTest : public test::EngineTest {
protected:
    // The loop belongs to the base class, so it is built before the client and outlives it.
    FakeWebClient client{loop};
};

TEST_F(NetworkExtensionTest, CallsBackOnceWithWhetherTheServerAnsweredWithSuccess) {
    const struct {
        const char* name;
        // The cases share one client and one URL, so the script runs just before its check and
        // takes the place of the previous case's answer.
        std::function<void(FakeWebClient&)> script;
        bool expected;
    } cases[] = {
        {"ok", [](FakeWebClient& c) { c.RespondWith(PROBE, 200, "pong"); }, true},
        {"no content", [](FakeWebClient& c) { c.RespondWith(PROBE, 204, ""); }, true},
        {"not found", [](FakeWebClient& c) { c.RespondWith(PROBE, 404, "missing"); }, false},
        {"server error", [](FakeWebClient& c) { c.RespondWith(PROBE, 503, ""); }, false},
        {"connection error", [](FakeWebClient& c) { c.FailWith(PROBE, "no route"); }, false},
        {"unknown host", [](FakeWebClient& c) { c.ClearScript(PROBE); }, false},
        {"time-out", [](FakeWebClient& c) { c.NeverRespond(PROBE); }, false},
    };
    for (const auto& c : cases) {
        c.script(client);
        // A list instead of a single flag, so that a missing call and a second call both fail the
        // comparison below.
        std::vector<bool> answers;
        // The callback holds a reference to a list local to this pass, so enough frames must run
        // before the pass ends for the check to finish.
        NetworkExtension::CheckInternetConnection(
            client, [&](bool connected) { answers.push_back(connected); }, PROBE, 0.5f);
        EXPECT_TRUE(answers.empty()) << c.name << ": answered inside the call";
        Frames(40);  // past the time-out
        EXPECT_EQ(answers, std::vector<bool>{c.expected}) << c.name;
    }
}

TEST_F(NetworkExtensionTest, WithoutACallbackTheCheckStillRunsSafely) {
    client.RespondWith(PROBE, 200, "pong");
    NetworkExtension::CheckInternetConnection(client, nullptr, PROBE);
    Frames(3);
    // The request is sent even though nobody listens, and it is no longer pending after three
    // frames.
    EXPECT_EQ(client.RequestCount(PROBE), 1u);
    EXPECT_EQ(client.PendingCount(), 0u);
}

// Awaits the check the way a game routine does and records when it ended.
Routine AwaitCheck(IWebClient& client, std::string url, std::optional<bool>& answer, FrameLoop& loop,
                   uint64_t& endFrame) {
    // Lives in the routine's own frame, so the reference handed to the check stays valid while the
    // routine is suspended. The reference parameters, by contrast, must be kept alive by the test
    // until the routine ends.
    bool connected = false;
    co_await NetworkExtension::CheckInternetConnectionAsync(client, std::move(url), connected);
    answer = connected;
    endFrame = loop.FrameCount();
}

TEST_F(NetworkExtensionTest, AsyncCheckEndsOnTheFrameTheAnswerArrives) {
    for (const bool ok : {true, false}) {
        // The last argument delays the answer by three frames, which the steps of two and one
        // below straddle.
        client.RespondWith(PROBE, ok ? 200 : 500, "", 3);
        std::optional<bool> answer;
        uint64_t endFrame = 0;
        const uint64_t startFrame = loop.FrameCount();
        loop.StartRoutine(AwaitCheck(client, PROBE, answer, loop, endFrame));
        Frames(2);
        EXPECT_FALSE(answer.has_value());
        // On the second pass this also shows that starting a check drops the result left by the
        // first.
        EXPECT_FALSE(NetworkExtension::HasResult());
        Frames(1);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, ok);
        // The routine resumes on the very frame of the answer, with no extra frame for noticing
        // it.
        EXPECT_EQ(endFrame, startFrame + 3);
        EXPECT_EQ(loop.RunningRoutineCount(), 0u);
    }
}

TEST_F(NetworkExtensionTest, OverlappingAsyncChecksShareTheFirstAnswer) {
    const std::string slow = "https://slow.test/ok";
    const std::string fast = "https://fast.test/down";
    client.RespondWith(slow, 200, "", 6);
    client.FailWith(fast, "no route", 2);

    std::optional<bool> slowAnswer;
    std::optional<bool> fastAnswer;
    uint64_t slowEnd = 0;
    uint64_t fastEnd = 0;
    loop.StartRoutine(AwaitCheck(client, slow, slowAnswer, loop, slowEnd));
    // Puts the slow check one frame ahead. Its answer is due on frame 6, while the fast failure,
    // started on frame 1, is due on frame 3, where the next step stops.
    Frames(1);
    loop.StartRoutine(AwaitCheck(client, fast, fastAnswer, loop, fastEnd));
    Frames(2);

    // The failure of the later check answers the earlier one too, although its own server is up.
    ASSERT_TRUE(slowAnswer.has_value());
    ASSERT_TRUE(fastAnswer.has_value());
    EXPECT_FALSE(*slowAnswer);
    EXPECT_FALSE(*fastAnswer);
    EXPECT_EQ(slowEnd, fastEnd);

    Frames(5);  // the slow answer arrives later and disturbs nobody
    // The slow request was not cancelled: its success on frame 6 still overwrites the shared
    // result, although both routines have ended.
    EXPECT_TRUE(NetworkExtension::LastResult());
    EXPECT_EQ(loop.RunningRoutineCount(), 0u);
}

}  // namespace
}  // namespace tidora
