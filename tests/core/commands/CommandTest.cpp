/*
 * Checks what single commands promise their listeners: one result for each run, a completed flag
 * that is already set when the listener hears it, and a log line when the action is missing or
 * reports twice. The fixture supplies the factories, `Step` builds commands that finish inside
 * `Execute`, and `Watch` copies reports into `reports`, so comparing the whole list catches a
 * repeated report as well as a missing one. Listeners subscribe before `Execute`, because a
 * synchronous command has already reported when that call returns.
 */
#include <gtest/gtest.h>

#include "CommandTestSupport.h"

namespace tidora {
namespace {

using CommandTest = test::CommandTest;

TEST_F(CommandTest, EmptyCompositesSucceedInsideExecute) {
    for (const MacroCommandType type : {MacroCommandType::Sequence, MacroCommandType::Parallel}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Both passes share one fixture; without this the second comparison would see two entries.
        reports.clear();
        auto command = macros->Create(type);
        ASSERT_NE(command, nullptr);
        Watch(*command);
        EXPECT_FALSE(command->IsCompleted());
        command->Execute();
        EXPECT_EQ(reports, std::vector<bool>{true});
        EXPECT_TRUE(command->IsCompleted());
    }
}

TEST_F(CommandTest, MacroFactoryGivesNoCommandForAnUnknownType) {
    EXPECT_EQ(macros->Create(static_cast<MacroCommandType>(2)), nullptr);
    EXPECT_EQ(macros->Create(static_cast<MacroCommandType>(-1)), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error, "There is no macro command of type"), 2u);
}

TEST_F(CommandTest, FactoriesCreateAFreshCommandEveryTime) {
    auto sequenceFactory = container.Resolve<SequenceCommand::Factory>();
    ASSERT_NE(sequenceFactory, nullptr);
    // Both temporaries live until the comparison ends, so the second command cannot reuse the
    // first one's address and look equal to it.
    EXPECT_NE(sequenceFactory->Create(), sequenceFactory->Create());
    EXPECT_NE(macros->Create(MacroCommandType::Parallel), macros->Create(MacroCommandType::Parallel));
}

TEST_F(CommandTest, ListenerIsToldWhichCommandFinished) {
    auto first = Step("first");
    auto second = Step("second", false);
    std::vector<std::pair<ICommand*, bool>> told;
    const ICommand::CompletedListener listener = [&](ICommand& command, bool result) {
        told.emplace_back(&command, result);
    };
    Disposable a = first->SubscribeCompleted(listener);
    Disposable b = second->SubscribeCompleted(listener);
    // Running in reverse order of subscription shows that `told` follows completion.
    second->Execute();
    first->Execute();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].first, second.get());
    EXPECT_FALSE(told[0].second);
    EXPECT_EQ(told[1].first, first.get());
    EXPECT_TRUE(told[1].second);
}

TEST_F(CommandTest, IsCompletedIsSetBeforeListenersAndAfterFailureToo) {
    auto command = Step("fail", false);
    bool completedWhenTold = false;
    // The flag is sampled inside the listener, so it would stay false if listeners were told
    // before the command was marked completed.
    Disposable subscription =
        command->SubscribeCompleted([&](ICommand&, bool) { completedWhenTold = command->IsCompleted(); });
    EXPECT_FALSE(command->IsCompleted());
    command->Execute();
    EXPECT_TRUE(completedWhenTold);
    EXPECT_TRUE(command->IsCompleted());
}

TEST_F(CommandTest, DisposedSubscriptionIsNotTold) {
    auto command = Step("a");
    int told = 0;
    Disposable subscription = command->SubscribeCompleted([&](ICommand&, bool) { ++told; });
    subscription.Dispose();
    command->Execute();
    EXPECT_EQ(told, 0);
}

TEST_F(CommandTest, ActionReportingTwiceIsToldOnce) {
    ActionCommand::CompletionCallback kept;
    // The action just stores its callback, so `Execute` returns with the command pending and the
    // test decides when it reports.
    auto command = actions->Create([&](ActionCommand::CompletionCallback done) { kept = done; });
    Watch(*command);
    command->Execute();
    kept(true);
    // The opposite result makes a second report visible: the list would be {true, false}.
    kept(false);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(log.Count(LogSeverity::Warning, "more than once"), 1u);
}

TEST_F(CommandTest, ActionCommandWithoutActionFails) {
    auto command = actions->Create(ActionCommand::Action{});
    Watch(*command);
    command->Execute();
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_EQ(log.Count(LogSeverity::Error, "has no action"), 1u);
}

TEST_F(CommandTest, PendingCallbackKeepsItsCommandAlive) {
    ActionCommand::CompletionCallback kept;
    std::weak_ptr<ActionCommand> weak;
    bool told = false;
    Disposable subscription;
    {
        auto command = actions->Create([&](ActionCommand::CompletionCallback done) { kept = done; });
        weak = command;
        subscription = command->SubscribeCompleted([&](ICommand&, bool) { told = true; });
        command->Execute();
    }
    // The local pointer is gone, so `kept` is what holds the command now. Calling it must also
    // give up that hold: `weak` expires below although `kept` itself still exists.
    EXPECT_FALSE(weak.expired());
    kept(true);
    EXPECT_TRUE(told);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace tidora
