/*
 * Checks how a parallel macro command combines children that run side by side: success waits for
 * the last child, and failure is reported once however many children fail. `Step` children finish
 * inside `Execute` and `LaterStep` children on a chosen frame, so stepping the loop with `Frames`
 * fixes the order of completion.
 */
#include <gtest/gtest.h>

#include "CommandTestSupport.h"
#include "core/commands/ParallelCommand.h"

namespace tidora {
namespace {

using ParallelCommandTest = test::CommandTest;
using Strings = std::vector<std::string>;

TEST_F(ParallelCommandTest, StartsEveryChildAtOnceAndSucceedsWhenTheLastOneDoes) {
    auto parallel = macros->Create(MacroCommandType::Parallel);
    ASSERT_NE(dynamic_cast<ParallelCommand*>(parallel.get()), nullptr);
    parallel->Add(LaterStep("slow", 3));
    parallel->Add(Step("instant"));
    parallel->Add(LaterStep("quick", 1));
    Watch(*parallel);

    parallel->Execute();
    // "instant" completes before "quick" has been started, and the macro must not take that for
    // the end.
    EXPECT_EQ(trace, (Strings{"slow", "instant", "quick"}));
    // After 2 frames "instant" and "quick" are done, but "slow" needs 3, so nothing may be
    // reported yet.
    Frames(2);
    EXPECT_TRUE(reports.empty());
    Frames(1);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_TRUE(parallel->IsCompleted());
}

TEST_F(ParallelCommandTest, AllSynchronousChildrenFinishInsideExecute) {
    auto parallel = macros->Create(MacroCommandType::Parallel);
    parallel->Add(Step("a"));
    parallel->Add(Step("b"));
    Watch(*parallel);
    parallel->Execute();
    EXPECT_EQ(reports, std::vector<bool>{true});
}

TEST_F(ParallelCommandTest, FailureIsReportedOnceAndSuccessNever) {
    struct Case {
        const char* name;
        int failAfter;  // frames; 0 = inside Execute
        int succeedAfter;
        int secondFailAfter;  // < 0: no second failing child
        // Counts failing children, not reports: "two failures" fails on frames 1 and 3, logs two
        // lines and still reports once.
        size_t errorLines;
    };
    const Case cases[] = {
        {"failure first", 1, 3, -1, 1},
        {"success first", 3, 1, -1, 1},
        {"failure inside execute", 0, 2, -1, 1},
        {"two failures", 1, 2, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        log.Clear();
        auto parallel = macros->Create(MacroCommandType::Parallel);
        parallel->Add(c.failAfter == 0 ? Step("fail", false) : LaterStep("fail", c.failAfter, false));
        parallel->Add(LaterStep("succeed", c.succeedAfter));
        if (c.secondFailAfter >= 0) {
            parallel->Add(LaterStep("fail again", c.secondFailAfter, false));
        }
        Watch(*parallel);

        parallel->Execute();
        // Five frames outlast the latest child, due on frame 3, so a late extra report would be
        // caught.
        Frames(5);

        EXPECT_EQ(reports, std::vector<bool>{false});
        EXPECT_TRUE(parallel->IsCompleted());
        EXPECT_EQ(
            log.Count(LogSeverity::Error, "Error on execute command ActionCommand. Parallel command failed."),
            c.errorLines);
    }
}

TEST_F(ParallelCommandTest, KeepsPendingChildrenAliveUntilTheyComplete) {
    auto parallel = macros->Create(MacroCommandType::Parallel);
    std::weak_ptr<ActionCommand> quick;
    std::weak_ptr<ActionCommand> slow;
    {
        auto a = LaterStep("quick", 1);
        auto b = LaterStep("slow", 2);
        quick = a;
        slow = b;
        parallel->Add(a);
        parallel->Add(b);
    }
    parallel->Execute();
    Frames(1);
    // The test holds weak pointers only, so this shows that a child is released when it completes,
    // without waiting for the whole group.
    EXPECT_TRUE(quick.expired());
    EXPECT_FALSE(slow.expired());
    Frames(1);
    EXPECT_TRUE(slow.expired());
}

}  // namespace
}  // namespace tidora
