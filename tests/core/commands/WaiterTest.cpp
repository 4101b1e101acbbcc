/*
 * Checks waiters, whose commands learn of the result by polling on the frame loop, and the helper
 * that sorts waiters by order. Executing the command from `GetWaiter` starts the waiter's own
 * `Execute`, and `Finish` ends the work from inside that call or later. Tests step frames to let
 * the poll run and count running routines to see that it ends. The last test sorts plain objects
 * and needs no engine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CommandTestSupport.h"
#include "core/commands/AbstractWaiter.h"
#include "core/commands/OrderExtension.h"

namespace tidora {
namespace {

// Runs `onExecute` when its work starts; tests finish it through `Finish`.
class ScriptedWaiter : public AbstractWaiter {
public:
    ScriptedWaiter(DependencyContainer& container, int order, std::function<void(ScriptedWaiter&)> onExecute)
        : AbstractWaiter(container), m_order(order), m_onExecute(std::move(onExecute)) {}

    int Order() const override { return m_order; }
    void Finish(bool result) { Complete(result); }
    int executions = 0;

protected:
    // With an empty function the work stays pending until a test calls `Finish`.
    void Execute() override {
        ++executions;
        if (m_onExecute) {
            m_onExecute(*this);
        }
    }

private:
    int m_order;
    std::function<void(ScriptedWaiter&)> m_onExecute;
};

using WaiterTest = test::CommandTest;

TEST_F(WaiterTest, CompletingInsideExecuteReportsOnTheNextFrame) {
    auto waiter = container.Instantiate<ScriptedWaiter>(
        -80, std::function<void(ScriptedWaiter&)>([](ScriptedWaiter& w) { w.Finish(true); }));
    auto command = waiter->GetWaiter();
    Watch(*command);
    command->Execute();
    // The work is already over, but the command hears of it at the next poll, so even an instant
    // waiter takes one frame.
    EXPECT_EQ(waiter->executions, 1);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(command->IsCompleted());
    Frames(1);
    EXPECT_EQ(reports, std::vector<bool>{true});
    Frames(3);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(loop.RunningRoutineCount(), 0u);
}

TEST_F(WaiterTest, ReportsItsResultOnTheFrameItCompletes) {
    auto waiter = container.Instantiate<ScriptedWaiter>(0, std::function<void(ScriptedWaiter&)>{});
    auto command = waiter->GetWaiter();
    Watch(*command);
    command->Execute();
    Frames(5);
    EXPECT_TRUE(reports.empty());
    // The finish is queued for the coming frame, and that one frame has to cover both the finish
    // and the report.
    loop.NextFrame([&] { waiter->Finish(false); }).Release();
    Frames(1);
    EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(WaiterTest, WaiterSequenceRunsOneWaiterPerFrameAndStopsAtAFailure) {
    std::vector<int> started;
    auto record = [&](bool result) {
        // `result` is copied because it is a parameter of `record` and is gone by the time the
        // script runs; `started` outlives the scripts.
        return std::function<void(ScriptedWaiter&)>([&started, result](ScriptedWaiter& w) {
            started.push_back(w.Order());
            w.Finish(result);
        });
    };
    std::vector<std::shared_ptr<IWaiter>> waiters = {
        container.Instantiate<ScriptedWaiter>(-40, record(true)),
        container.Instantiate<ScriptedWaiter>(-100, record(true)),
        container.Instantiate<ScriptedWaiter>(-80, record(false)),
    };
    OrderExtension::Sort(waiters);
    auto sequence = macros->Create(MacroCommandType::Sequence);
    for (auto& waiter : waiters) {
        // The sequence gets the commands, while `waiters` keeps the waiters themselves alive. A
        // waiter that dies stops polling, and its command then stays silent.
        sequence->Add(waiter->GetWaiter());
    }
    Watch(*sequence);
    sequence->Execute();
    EXPECT_EQ(started, std::vector<int>{-100});
    Frames(1);
    // -100 reports on frame 1, which starts -80. That one fails on the next frame, so -40 does not
    // start.
    EXPECT_EQ(started, (std::vector<int>{-100, -80}));
    Frames(3);
    EXPECT_EQ(started, (std::vector<int>{-100, -80}));
    EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(WaiterTest, DestroyedWaiterStopsPolling) {
    auto waiter = container.Instantiate<ScriptedWaiter>(0, std::function<void(ScriptedWaiter&)>{});
    auto command = waiter->GetWaiter();
    Watch(*command);
    command->Execute();
    EXPECT_EQ(loop.RunningRoutineCount(), 1u);
    // The command is still held, yet without its waiter it gives no result at all, not even a
    // failure.
    waiter.reset();
    Frames(2);
    EXPECT_EQ(loop.RunningRoutineCount(), 0u);
    EXPECT_TRUE(reports.empty());
}

// Declares no order.
struct Unordered {
    // Makes the type polymorphic, which the `dynamic_cast` to `Ordered` below requires.
    virtual ~Unordered() = default;
};
struct Ordered : Unordered, IOrder {
    explicit Ordered(int order) : value(order) {}
    int Order() const override { return value; }
    int value;
};

TEST(OrderExtensionTest, SortsByAscendingOrderWithUnorderedObjectsAsZero) {
    std::vector<std::shared_ptr<Unordered>> items = {
        std::make_shared<Ordered>(-40), std::make_shared<Unordered>(), std::make_shared<Ordered>(5),
        std::make_shared<Ordered>(-100), std::make_shared<Ordered>(-80)};
    OrderExtension::Sort(items);
    std::vector<int> orders;
    std::transform(items.begin(), items.end(), std::back_inserter(orders),
                   [](const auto& item) { return OrderExtension::OrderOf(item); });
    EXPECT_EQ(orders, (std::vector<int>{-100, -80, -40, 0, 5}));
    // The object without an order counts as 0, which puts it between -40 and 5, at index 3.
    EXPECT_EQ(dynamic_cast<Ordered*>(items[3].get()), nullptr);
    // The sorter is a three-way comparison: -100 against -80 is negative, an item against itself
    // is zero, and 5 against 0 is positive.
    EXPECT_LT(OrderExtension::Sorter(items[0], items[1]), 0);
    EXPECT_EQ(OrderExtension::Sorter(items[1], items[1]), 0);
    EXPECT_GT(OrderExtension::Sorter(items[4], items[3]), 0);
}

}  // namespace
}  // namespace tidora
