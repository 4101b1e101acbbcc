/*
 * Checks a sequence macro command: children run one at a time in the order they were added, a
 * failing child stops the rest, and the macro reports once. `Step` children finish inside
 * `Execute` and `LaterStep` children some frames later, since the sequence has to move on in both
 * situations. `trace` lists the children started so far, and `reports` holds the macro's results.
 * Other tests cover how long the children and the sequence itself stay alive, and a repeated
 * `Execute`.
 */
#include <gtest/gtest.h>

#include "CommandTestSupport.h"
#include "core/commands/SequenceCommand.h"

namespace tidora {
namespace {

using SequenceCommandTest = test::CommandTest;
using Strings = std::vector<std::string>;

TEST_F(SequenceCommandTest, SynchronousChildrenRunInOrderAndFinishInsideExecute) {
    auto sequence = macros->Create(MacroCommandType::Sequence);
    ASSERT_NE(dynamic_cast<SequenceCommand*>(sequence.get()), nullptr);
    sequence->Add(Step("a"));
    sequence->Add(Step("b"));
    sequence->Add(Step("c"));
    Watch(*sequence);

    sequence->Execute();

    EXPECT_EQ(trace, (Strings{"a", "b", "c"}));
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_TRUE(sequence->IsCompleted());
}

TEST_F(SequenceCommandTest, ChildStartsOnlyWhenThePreviousOneHasCompleted) {
    auto sequence = macros->Create(MacroCommandType::Sequence);
    sequence->Add(LaterStep("a", 2));
    sequence->Add(LaterStep("b", 3));
    Watch(*sequence);

    sequence->Execute();
    EXPECT_EQ(trace, Strings{"a"});
    // "b" starts on the same frame that "a" ends, with no idle frame between them. Success is
    // therefore due on frame 2 + 3 = 5, and frame 4 must still be silent.
    Frames(2);
    EXPECT_EQ(trace, (Strings{"a", "b"}));
    Frames(2);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(sequence->IsCompleted());
    Frames(1);
    EXPECT_EQ(reports, std::vector<bool>{true});
}

TEST_F(SequenceCommandTest, FailingChildStopsTheSequenceWithOneErrorAndOneFailure) {
    for (const bool asynchronous : {false, true}) {
        SCOPED_TRACE(asynchronous ? "asynchronous" : "synchronous");
        trace.clear();
        reports.clear();
        // The fixture's lists and log outlive a pass. `log.Lines()[0]` below also needs an empty
        // log, because it takes the first line of whatever severity.
        log.Clear();
        auto sequence = macros->Create(MacroCommandType::Sequence);
        sequence->Add(Step("first"));
        sequence->Add(asynchronous ? LaterStep("second", 1, false) : Step("second", false));
        sequence->Add(Step("third"));
        Watch(*sequence);

        sequence->Execute();
        Frames(3);

        EXPECT_EQ(trace, (Strings{"first", "second"}));
        EXPECT_EQ(reports, std::vector<bool>{false});
        EXPECT_TRUE(sequence->IsCompleted());
        ASSERT_EQ(log.Count(LogSeverity::Error), 1u);
        EXPECT_EQ(log.Lines()[0].text, "Error on execute command ActionCommand. Sequence command failed.");
    }
}

// A child that names itself in log lines.
class NamedFailure : public AbstractCommand {
public:
    void Execute() override { OnCompleted(false); }
    // The sequence puts this text in its error line, where the action children of the other tests
    // appear as "ActionCommand".
    std::string ToString() const override { return "LoadScene(Game)"; }
};

TEST_F(SequenceCommandTest, ErrorLineUsesTheChildsOwnTextForm) {
    auto sequence = macros->Create(MacroCommandType::Sequence);
    sequence->Add(std::make_shared<NamedFailure>());
    sequence->Execute();
    EXPECT_EQ(
        log.Count(LogSeverity::Error, "Error on execute command LoadScene(Game). Sequence command failed."),
        1u);
}

TEST_F(SequenceCommandTest, LongSynchronousSequenceDoesNotNestItsChildren) {
    // Each child starts from the sequence's own loop, so the stack stays flat however long it is.
    constexpr int COUNT = 200000;
    auto sequence = macros->Create(MacroCommandType::Sequence);
    int ran = 0;
    for (int i = 0; i < COUNT; ++i) {
        // Completing before the action returns is the hard case: if `done` started the next child
        // directly, 200000 children would mean 200000 nested runs.
        sequence->Add(actions->Create([&ran](ActionCommand::CompletionCallback done) {
            ++ran;
            done(true);
        }));
    }
    Watch(*sequence);
    sequence->Execute();
    EXPECT_EQ(ran, COUNT);
    EXPECT_EQ(reports, std::vector<bool>{true});
}

TEST_F(SequenceCommandTest, KeepsItsChildrenAliveUntilEachHasCompleted) {
    auto sequence = macros->Create(MacroCommandType::Sequence);
    std::weak_ptr<ActionCommand> first;
    std::weak_ptr<ActionCommand> second;
    {
        auto a = LaterStep("a", 1);
        auto b = LaterStep("b", 1);
        first = a;
        second = b;
        sequence->Add(a);
        sequence->Add(b);
    }
    sequence->Execute();
    EXPECT_FALSE(first.expired());
    Frames(1);
    // "a" is let go on the frame it completes, while "b", which has just started, is still held.
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(second.expired());
    Frames(1);
    EXPECT_TRUE(second.expired());
    EXPECT_TRUE(sequence->IsCompleted());
}

TEST_F(SequenceCommandTest, OwnerMayDropTheSequenceWhenItReports) {
    auto sequence = macros->Create(MacroCommandType::Sequence);
    sequence->Add(LaterStep("a", 1));
    std::weak_ptr<MacroCommand> weak = sequence;
    bool told = false;
    Disposable subscription = sequence->SubscribeCompleted([&](ICommand&, bool) {
        told = true;
        // The capture is by reference, so the listener adds no owner of its own. The reset happens
        // while the sequence is still inside its report, so the sequence must cope with losing its
        // owner at that point.
        sequence.reset();  // the last owner lets go inside the report
    });
    // `lock()` makes a second owner just for this call. The child finishes a frame later, when
    // `sequence` is again the one owner in the test.
    weak.lock()->Execute();
    Frames(1);
    EXPECT_TRUE(told);
    EXPECT_TRUE(weak.expired());
}

TEST_F(SequenceCommandTest, SecondExecuteIsIgnored) {
    auto sequence = macros->Create(MacroCommandType::Sequence);
    sequence->Add(LaterStep("a", 1));
    sequence->Add(LaterStep("b", 1));
    Watch(*sequence);
    sequence->Execute();
    // The first child is still pending here. A restart would put a second "a" in the trace;
    // instead the call leaves one warning.
    sequence->Execute();
    Frames(3);
    EXPECT_EQ(trace, (Strings{"a", "b"}));
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(log.Count(LogSeverity::Warning, "executed again"), 1u);
}

}  // namespace
}  // namespace tidora
