// The cup's count of items in its grid, its pass mark and completion, its rim and its glass.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/cup/CupController.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/grid/GridFixture.h"
#include "game/level/GameConfig.h"
#include "platform/input/ScriptedTouchSource.h"

namespace tidora::test {
namespace {

// Checks how a cup reports its progress: it counts the movable items standing in its grid,
// compares the count with a pass mark, and shows its rim while an item sticks out above the
// inside. The fixture builds a cup by hand and records its events as text, so a test compares
// their order as well as their content. A test calls MakeCup first, then adds items, and only then
// calls Init, because the total and the pass mark come from the items present at that point. After
// that, ReleaseFinger drives the recount.
TEST(CupPassMarkTest, IsTheFloorOfThePercentageOfTheMovableItems) {
    struct Case {
        float percent;
        int movable;
        int expected;
    };
    // 80% of 7 is 5.6 and 50% of 3 is 1.5; rounding to the nearest would give 6 and 2, but the
    // mark is cut down to 5 and 1. A cup without movable items has a mark of 0.
    for (const Case& c : {Case{80, 7, 5}, Case{100, 7, 7}, Case{50, 3, 1}, Case{0, 5, 0}, Case{80, 0, 0}}) {
        EXPECT_EQ(CupController::PassMark(c.percent, c.movable), c.expected)
            << c.percent << "% of " << c.movable;
    }
}

// A cup whose grid stands at the world origin, with its rim authored at local y 0.1, a height
// bar and a glass panel; its items are made by each test under the items' parent.
class CupTest : public GridTest {
protected:
    CupTest() : touches(input) {}

    // Builds the node tree and hooks up the events, but leaves Init to the test, which still has
    // to add its items. The pointers cup, grid and items are null until this has run.
    CupController& MakeCup(Vector3Int size, float percent, Vector3 cell = Vector3::One()) {
        SceneObject& root = scenes.CreateObject("Cup");
        cup = &root.AddComponent<CupController>();
        SceneObject& gridNode = scenes.CreateObject("Grid", &root);
        grid = &gridNode.AddComponent<DiscreteGrid>();
        grid->SetGridSize(size);
        grid->SetGridCellScale(cell);
        items = &scenes.CreateObject("Items", &root);
        SceneObject& rim = scenes.CreateObject("Rim", &root);
        rim.GetTransform().SetLocalPosition({0, 0.1f, 0});
        SceneObject& bar = scenes.CreateObject("HeightBar", &root);
        bar.GetTransform().SetLocalPosition({0.3f, 0, -0.2f});
        SceneObject& glass = scenes.CreateObject("Glass", &root);
        cup->SetNodes(grid, items, &rim, nullptr, &bar, &glass);
        cup->SetPercentageToContinue(percent);
        // Subscribed before Init, so an event raised during set-up would land in the list too.
        subscriptions.Add(cup->EventFullingChanged.Subscribe([this](int count, int total) {
            events.push_back("changed " + std::to_string(count) + "/" + std::to_string(total));
        }));
        subscriptions.Add(cup->EventFullingIncompleted.Subscribe([this] { events.push_back("pass"); }));
        subscriptions.Add(cup->EventNextWidgetsHided.Subscribe([this] { events.push_back("below pass"); }));
        subscriptions.Add(cup->EventFullingCompleted.Subscribe([this] { events.push_back("complete"); }));
        return *cup;
    }

    // Call this between MakeCup and Init: the item goes under the node held in items, and a static
    // one is left out of the cup's total.
    DiscreteTransform& AddItem(std::vector<Vector3Int> offsets, bool isStatic = false) {
        DiscreteTransform& item = MakeItem(std::move(offsets));
        item.Object().SetParent(items, false);
        item.SetIsStaticItem(isStatic);
        return item;
    }

    // A finger lifted somewhere on the screen: the grid counts again on every release.
    void ReleaseFinger() {
        // The touch is scripted, so frames have to run before the cup can react to it; events are
        // read only after this call.
        touches.Tap({50, 1800});
        Frames(3);
    }

    // Takes the events seen so far.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    ScriptedTouchSource touches;
    GameConfig config;
    CupController* cup = nullptr;
    DiscreteGrid* grid = nullptr;
    SceneObject* items = nullptr;
    std::vector<std::string> events;
    // Declared after events and so destroyed before it: the handlers write to events through this.
    DisposableGroup subscriptions;
};

TEST_F(CupTest, InitCountsTheMovableItemsOnlyAndPutsTheRimBetweenTheInsideAndTheRoomAbove) {
    CupController& cup = MakeCup({4, 8, 4}, 80, {0.5f, 0.5f, 0.5f});
    for (int i = 0; i < 7; ++i) {
        AddItem({{0, 0, 0}});
    }
    // Counting this one would make the total 8 and the pass mark 6, the floor of 6.4.
    AddItem({{0, 0, 0}}, true);
    cup.Init(config);

    EXPECT_EQ(cup.FullAmountObjectsCount(), 7);
    EXPECT_EQ(cup.ValueIncompleteFulling(), 5);
    // The inside is the lower half of the 8 layers: 4 layers of 0.5 make 2, and the authored rim
    // height of 0.1 comes on top.
    EXPECT_FLOAT_EQ(cup.HeightCeilingCup(), 2.1f);
    EXPECT_EQ(cup.CeilingCup()->GetTransform().LocalPosition(), (Vector3{0, 2.1f, 0}));
    EXPECT_FALSE(cup.CeilingCup()->IsActiveSelf());
    // Only y is taken from the rim; the bar keeps its authored x and z.
    EXPECT_EQ(cup.HeightBar()->GetTransform().LocalPosition(), (Vector3{0.3f, 2.1f, -0.2f}));
    EXPECT_EQ(grid->CeilingCup(), cup.CeilingCup());
    EXPECT_FALSE(cup.BlackoutGlass()->IsActiveSelf());

    // The rim node stands at 2.1 by now, so adding the inside's height to its current position
    // would give 4.1.
    cup.DeInit();
    cup.Init(config);
    EXPECT_FLOAT_EQ(cup.HeightCeilingCup(), 2.1f) << "a second set-up starts from the authored rim again";

    cup.ActiveBlackoutGlass();
    const Transform& glass = cup.BlackoutGlass()->GetTransform();
    EXPECT_TRUE(cup.BlackoutGlass()->IsActiveSelf());
    EXPECT_FLOAT_EQ(glass.LocalPosition().y, 1.0f) << "half of the inside's height of 2";
    EXPECT_EQ(glass.LocalScale(), (Vector3{1, 2, 1}));
}

TEST_F(CupTest, ThePassMarkIsReportedWhenReachedAndWithdrawnWhenAnItemGoesBack) {
    MakeCup({4, 8, 4}, 80);
    std::vector<DiscreteTransform*> placed;
    for (int i = 0; i < 7; ++i) {
        placed.push_back(&AddItem({{0, 0, 0}}));
    }
    cup->Init(config);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Enter(*grid, *placed[i], 0));
        // Parking the items side by side at z = 1 frees column 0 of the front row, so the next
        // item enters on the bottom layer and no stack grows out of the cup.
        DragTo(*grid, *placed[i], {i, 0, 1});
        ReleaseFinger();
    }
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"changed 1/7", "changed 2/7", "changed 3/7", "changed 4/7"}));

    ASSERT_TRUE(Enter(*grid, *placed[4], 0));
    ReleaseFinger();
    // The mark is 5, the floor of 7 * 0.8. The new count is reported before the pass.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"changed 5/7", "pass"}));
    EXPECT_TRUE(cup->IsFullingIncompleted());

    ReleaseFinger();
    EXPECT_TRUE(TakeEvents().empty()) << "a release that does not change the count raises nothing";

    // A double tap sends the fifth item back to the ribbon.
    ASSERT_TRUE(Tap(*grid, *placed[4]));
    ASSERT_TRUE(Tap(*grid, *placed[4]));
    EXPECT_EQ(grid->DiscreteTransforms().size(), 4u);
    // No ReleaseFinger comes before this check: the drop below the mark is reported during the
    // taps themselves, without waiting for a release.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"changed 4/7", "below pass"}));
    EXPECT_FALSE(cup->IsFullingIncompleted());
}

TEST_F(CupTest, NothingIsCountedWhileAnItemSticksOutAndTheRimShowsUntilItIsMovedDown) {
    // Two layers: the lower one is the inside, anything on the upper one sticks out.
    MakeCup({4, 2, 1}, 100);
    DiscreteTransform& first = AddItem({{0, 0, 0}});
    DiscreteTransform& high = AddItem({{0, 0, 0}});
    DiscreteTransform& last = AddItem({{0, 0, 0}});
    std::vector<bool> rimShown;
    subscriptions.Add(cup->EventOverHeightCup.Subscribe([&](bool shown) { rimShown.push_back(shown); }));
    cup->Init(config);

    ASSERT_TRUE(Enter(*grid, first, 0));
    ReleaseFinger();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"changed 1/3"}));

    ASSERT_TRUE(Enter(*grid, high, 0));
    ASSERT_EQ(Cells(high).front(), (Vector3Int{0, 1, 0}));
    DragTo(*grid, high, {0, 1, 0});  // held in place: its check shows the rim
    ReleaseFinger();
    EXPECT_TRUE(cup->CeilingCup()->IsActiveSelf());
    // DragTo makes sixteen steps with the item sticking out, yet there is a single entry: the
    // event marks a change of the rim, not a check.
    EXPECT_EQ(rimShown, (std::vector<bool>{true}));

    ASSERT_TRUE(Enter(*grid, last, 1));
    ReleaseFinger();
    EXPECT_EQ(grid->DiscreteTransforms().size(), 3u);
    EXPECT_TRUE(TakeEvents().empty()) << "every item is in, but one sticks out";

    // The bottom layer holds first at x = 0 and last at x = 1, so x = 2 is free down to the floor.
    DragTo(*grid, high, {2, 0, 0});
    ASSERT_EQ(Cells(high).front(), (Vector3Int{2, 0, 0}));
    ReleaseFinger();
    // The count goes from 1 straight to 3, because the second item was not reported while it stuck
    // out. At 100% the pass mark equals the total, so one recount raises both the pass and the
    // completion, in that order.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"changed 3/3", "pass", "complete"}));
    EXPECT_FALSE(cup->CeilingCup()->IsActiveSelf());
    EXPECT_EQ(rimShown, (std::vector<bool>{true, false}));
}

TEST_F(CupTest, DeInitStopsCountingAndListeningToTheItems) {
    MakeCup({4, 8, 4}, 100);
    DiscreteTransform& item = AddItem({{0, 0, 0}});
    cup->Init(config);
    cup->DeInit();
    EXPECT_FALSE(item.EventOverHeightCup.HasListeners());
    EXPECT_FALSE(grid->EventDiscreteObjectReturned.HasListeners());
    // The grid still takes items after the cup's DeInit; only the cup has stopped reacting.
    ASSERT_TRUE(Enter(*grid, item, 0));
    ReleaseFinger();
    EXPECT_TRUE(TakeEvents().empty());
}

}  // namespace
}  // namespace tidora::test
