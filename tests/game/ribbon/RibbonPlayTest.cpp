// A cup played on the real input path: fingers on the ribbon and in the cup's grid.

#include <gtest/gtest.h>

#include <cmath>

#include "game/grid/ObjectProjection.h"
#include "game/ribbon/RibbonFixture.h"
#include "platform/input/FingerInput.h"
#include "platform/render/MeshRenderer.h"

namespace tidora::test {
namespace {

// Where each item of the preview goes so that all five fit beside the fixed decoration at (3, 0, 3).
const std::map<std::string, Vector3Int> HOME = {{"Juice", {0, 0, 0}},
                                                {"Berries", {2, 0, 0}},
                                                {"Yogurt", {0, 0, 1}},
                                                {"Milk", {1, 0, 1}},
                                                {"Greens", {0, 0, 2}}};

// PressAndPull returns with the finger still down, so the checks that follow it see the item
// selected and already in the grid. The touch ends inside DragToAndRelease, after which the
// selection and the swipe type must both be cleared.
TEST_F(RibbonPlayTest, APullUpLiftsTheItemIntoTheGridWhereTheSameTouchDragsAndLandsIt) {
    StartCup(false);
    // Entries below Error, such as warnings, are tolerated while the cup starts; an entry of Error
    // or above fails the test with its own text.
    for (const LogLine& line : log.Lines()) {
        EXPECT_LT(line.severity, LogSeverity::Error) << line.text;
    }
    ASSERT_EQ(ribbon->ItemsForCup().size(), 5u) << "the fixed decoration is part of the cup";
    // The decoration covers two cells, one above the other, and both must point to the same
    // object, so that neither counts as free.
    EXPECT_EQ(grid->CellAt({3, 0, 3})->discreteTransform.Get(), Item("Cheese"));
    EXPECT_EQ(grid->CellAt({3, 1, 3})->discreteTransform.Get(), Item("Cheese"));

    DiscreteTransform* item = FirstOnRow();
    ASSERT_NE(item, nullptr);
    PressAndPull(*item);
    EXPECT_EQ(ribbon->CurrentSwipeType(), RibbonItems::SwipeType::SelectOnGrid);
    EXPECT_TRUE(item->IsInCup());
    // Lifting reparents the item from the row to the grid's object. From here the row's list is
    // one shorter, while the item is held but not yet set down.
    EXPECT_EQ(item->Object().Parent(), &grid->Object());
    EXPECT_EQ(grid->SelectedTransform(), item);
    EXPECT_EQ(ribbon->ItemsForCup().size(), 4u);
    EXPECT_EQ(item->CurrentCellsPositionIndexes().front().z, 0) << "items enter in the front row";
    Run(3);
    const ObjectCube& cube = *item->ObjectCubes().front();
    const MeshRenderer& shadow = *cube.GetObjectProjection()->Renderers().front();
    EXPECT_TRUE(shadow.IsEnabled());
    EXPECT_EQ(shadow.SharedMaterial()->GetColor(), cube.SuccessColor()) << "inside the cup: green";
    EXPECT_NEAR(shadow.GetTransform().Position().y, cup->GetTransform().Position().y, 1e-3f)
        << "the shadow lies on the cup's floor";

    // The target is looked up by name because the test does not assume which item comes first on
    // the row. If it is Milk, the item goes to (1, 0, 1).
    const Vector3Int home = HOME.at(item->Name());
    DragToAndRelease(*item, home);
    EXPECT_EQ(item->CurrentCellsPositionIndexes().front(), home);
    EXPECT_EQ(grid->CellAt(home)->discreteTransform.Get(), item);
    EXPECT_EQ(grid->SelectedTransform(), nullptr);
    EXPECT_EQ(ribbon->CurrentSwipeType(), RibbonItems::SwipeType::None);
    // TakeEvents hands over what has gathered and empties it. One entry for both the lift and the
    // landing shows that the count is told once per placed item, and the total of 5 leaves the
    // decoration out.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"changed 1/5"}));
    Settle();
    // FirstOnRow now gives another item, since the lifted one has left the row. Settle comes first
    // because the row needs time to move up before positions are compared.
    EXPECT_NEAR(FirstOnRow()->GetTransform().Position().x,
                ribbon->FirstPosition()->GetTransform().Position().x, 1e-3f)
        << "the row closes up behind the lifted item";
}

TEST_F(RibbonPlayTest, ASidewaysPullScrollsTheRowAndKeepsTheItemOnIt) {
    StartCup(false);
    DiscreteTransform* item = FirstOnRow();
    ASSERT_NE(item, nullptr);
    const float start = ribbon->ParentItems()->GetTransform().LocalPosition().x;
    const Vector2 at = ScreenOf(*item);
    int scrollsTold = 0;
    // The subscription has to be in place before the press, since the event is raised when the
    // scroll starts and a later listener would miss it.
    subscriptions.Add(ribbon->EventScrollStarted.Subscribe([&] { ++scrollsTold; }));
    touches.Press(at).MoveTo(at + Vector2{8, 2});
    Play();
    EXPECT_EQ(ribbon->CurrentSwipeType(), RibbonItems::SwipeType::SwipeItems);
    // The finger has already moved 8 pixels sideways and 2 upwards, enough to choose scrolling
    // over lifting, yet those pixels must not shift the row.
    EXPECT_FLOAT_EQ(ribbon->ParentItems()->GetTransform().LocalPosition().x, start)
        << "the first move only decides";

    // The row follows the change since the previous finger position, not since the press: 58 - 8 =
    // 50 pixels give 0.5 units. Counting from the press would give 0.58 and fail the check below.
    touches.MoveTo(at + Vector2{58, 2});
    Play();
    // 50 pixels of a 1920-pixel-high screen at the sensitivity of 100.
    EXPECT_NEAR(ribbon->ParentItems()->GetTransform().LocalPosition().x, start + 0.5f, 1e-4f);
    touches.Release();
    Play();
    EXPECT_FALSE(item->IsInCup());
    EXPECT_EQ(ribbon->ItemsForCup().size(), 5u);
    EXPECT_EQ(ribbon->CurrentSwipeType(), RibbonItems::SwipeType::None);
    EXPECT_EQ(scrollsTold, 1) << "one scroll, told when it starts";
}

TEST_F(RibbonPlayTest, ScrollingPastTheLastItemBouncesTheRowBackAndBlocksTouchesMeanwhile) {
    StartCup(false);
    const DiscreteTransform* last = ribbon->StaticListItemForCup().back().Get();
    // The local position is relative to the row's parent, which is what scrolling moves, so a
    // value read before the pull still holds after it.
    const float lastLocal = last->GetTransform().LocalPosition().x;
    const Vector2 at = ScreenOf(*FirstOnRow());
    touches.Press(at).DragAlong({at + Vector2{-1600, 0}}, 40);
    bool blocked = false;
    // The flag is sampled on every pass because the block is temporary and could be over by the
    // time the drag ends. Once true, blocked stays true. The loop stops when the scripted finger
    // has nothing left to do, and 600 caps the wait.
    application.Loop().RunUntil(
        [&] {
            blocked = blocked || ribbon->DisableMovingItem;
            return touches.IsIdle();
        },
        600);
    // The release comes after the sampling loop, so a block seen there can only have happened with
    // the finger still down.
    touches.Release();
    Play();
    EXPECT_TRUE(blocked) << "the row bounced while the finger was still pulling";
    Run(40);
    EXPECT_FALSE(ribbon->DisableMovingItem);
    // With the parent at -lastLocal, the last item's own offset cancels out and the item lands on
    // the ribbon's x. The next check confirms the same thing in world space.
    EXPECT_NEAR(ribbon->ParentItems()->GetTransform().LocalPosition().x, -lastLocal, 1e-3f);
    EXPECT_NEAR(last->GetTransform().Position().x, ribbon->GetTransform().Position().x, 1e-3f)
        << "the last item sits at the row's origin";
}

// Adds a level index to the ribbon's fixture, so that one test body covers both sides of the level
// where turning begins.
class RibbonTapTest : public RibbonPlayTest, public ::testing::WithParamInterface<int> {};

// With turning allowed after level 1, the first level (index 0) does not turn; the second does.
TEST_P(RibbonTapTest, ATapTurnsARowItemOnlyFromTheLevelWhereTurningIsAllowedAndPutsTheRotateHintAway) {
    const int levelIndex = GetParam();
    const bool turns = levelIndex >= 1;
    StartCup(true, levelIndex);
    // Berries has an L shape, so a quarter turn changes its cells and can be read from them as
    // well as from its angle. It is not the row's first item, so the hint must go away whichever
    // item is turned.
    DiscreteTransform* l = Item("Berries");
    ASSERT_NE(l, nullptr);
    // The hint's delay counts from the end of the layout, so the wait below is long enough only if
    // the layout is already over.
    ASSERT_FALSE(ribbon->IsLayoutRunning());
    int hintShown = 0;
    int hintHidden = 0;
    subscriptions.Add(ribbon->EventTutorialShowed.Subscribe([&] { ++hintShown; }));
    subscriptions.Add(ribbon->EventTutorialHided.Subscribe([&] { ++hintHidden; }));
    int turnsTold = 0;
    subscriptions.Add(ribbon->EventItemTurned.Subscribe([&] { ++turnsTold; }));
    Run(140);  // the row's first item (the bar) can turn: the hint is asked for 3 s after the layout
    EXPECT_EQ(hintShown, 1);
    EXPECT_TRUE(ribbon->IsTutorialShowed());
    const float yaw = l->GetTransform().EulerAngles().y;
    touches.Tap(ScreenOf(*l));
    Play();
    Run(30);
    EXPECT_EQ(ribbon->IsRotationAllow(), turns);
    // Adding 360 before the remainder keeps a turn across the wrap positive: from 300 to 30
    // degrees gives 30 - 300 + 360 = 90, where the plain difference would be -270.
    const float turned = std::fmod(l->GetTransform().EulerAngles().y - yaw + 360.0f, 360.0f);
    EXPECT_NEAR(turned, turns ? 90.0f : 0.0f, 0.5f);
    // A quarter turn takes (x, z) to (z, 1 - x) for this shape, which is two cells wide: (0, 0)
    // goes to (0, 1), (1, 0) to (0, 0) and (0, 1) to (1, 1). The cells keep their order, so the
    // vectors can be compared directly.
    const std::vector<Vector3Int> expected = turns ? std::vector<Vector3Int>{{0, 0, 1}, {0, 0, 0}, {1, 0, 1}}
                                                   : std::vector<Vector3Int>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(l->ObjectCellsSize(), expected);
    EXPECT_FALSE(l->IsInCup()) << "a tap never lifts";
    EXPECT_FALSE(ribbon->DisableMovingItem);
    EXPECT_EQ(hintHidden, turns ? 1 : 0) << "a turn puts the hint away";
    EXPECT_EQ(turnsTold, turns ? 1 : 0);
    // This wait is longer than the one that brought up the hint, so a second request would show.
    // It covers both a hint still on screen at index 0 and one put away by the turn at index 1.
    Run(200);
    EXPECT_EQ(hintShown, 1) << "asked for once";
}

// Indices 0 and 1 lie on either side of the threshold. The name generator makes a failure read
// LevelIndex0 or LevelIndex1.
INSTANTIATE_TEST_SUITE_P(Levels, RibbonTapTest, ::testing::Values(0, 1),
                         [](const auto& info) { return "LevelIndex" + std::to_string(info.param); });

TEST_F(RibbonPlayTest, FillingTheCupReportsThePassMarkAndCompletionAndDeInitLetsGoOfEverything) {
    StartCup(false);
    // The event list below depends on this mark: "pass" is expected right after the fourth item
    // because the mark is 4.
    ASSERT_EQ(cup->ValueIncompleteFulling(), 4);
    for (int placed = 0; placed < 5; ++placed) {
        DiscreteTransform* item = FirstOnRow();
        ASSERT_NE(item, nullptr);
        const Vector3Int home = HOME.at(item->Name());
        // PlaceFirstOnRow returns the item it moved. Comparing it with the one read beforehand
        // ensures that the cell looked up by name belongs to the item that was placed.
        ASSERT_EQ(PlaceFirstOnRow(home), item);
        ASSERT_TRUE(item->IsInCup()) << item->Name();
        EXPECT_EQ(item->CurrentCellsPositionIndexes().front(), home) << item->Name();
    }
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"changed 1/5", "changed 2/5", "changed 3/5",
                                                      "changed 4/5", "pass", "changed 5/5", "complete"}));
    EXPECT_TRUE(ribbon->ItemsForCup().empty());
    EXPECT_FALSE(cup->CeilingCup()->IsActiveSelf());

    FingerInput& input = application.Input();
    // Both counts are taken before DeInit, so the test can demand that exactly one listener goes
    // from each event and that other subscribers stay.
    const size_t downListeners = input.EventFingerDown.ListenerCount();
    const size_t returnListeners = grid->EventDiscreteObjectReturned.ListenerCount();
    ribbon->DeInit();
    EXPECT_EQ(input.EventFingerDown.ListenerCount(), downListeners - 1);
    EXPECT_EQ(grid->EventDiscreteObjectReturned.ListenerCount(), returnListeners - 1);
    Run(2);
    EXPECT_EQ(grid->DiscreteTransforms().size(), 5u) << "the items in the cup stay in its grid";
    for (const auto& [name, cell] : HOME) {
        EXPECT_EQ(grid->CellAt(cell)->discreteTransform->Name(), name);
    }
}

// One cup goes through three states: five items in with one too high, four after the move-back,
// and none after the restart. TakeEvents is called in each, so every list holds just what that
// stage added.
TEST_F(RibbonPlayTest, AnItemStackedAboveTheRimFreezesTheCountUntilItIsMovedBackAndARestartEmptiesTheCup) {
    // The authored order stacks each item on the last: the tall one ends above the rim.
    StartCup(true);
    for (const char* name : {"Juice", "Berries", "Yogurt", "Greens", "Milk"}) {
        DiscreteTransform* item = FirstOnRow();
        ASSERT_EQ(item, Item(name));
        const Vector2 finger = PressAndPull(*item);
        ASSERT_TRUE(item->IsInCup()) << name;
        // Milk comes last and is steered by hand so that its first cell is at height 4. The other
        // four are released close to where they were lifted in, and the grid decides where they
        // rest.
        if (item == Item("Milk")) {
            DragToAndRelease(*item, {0, 4, 0});  // to the left column, on top of the others
        } else {
            touches.DragAlong({finger + Vector2{0, 40}}, 2).Release();  // a quick nudge: no tap
            Play();
        }
        Settle();
    }
    DiscreteTransform* tall = Item("Milk");
    EXPECT_EQ(tall->CurrentCellsPositionIndexes().front(), (Vector3Int{0, 4, 0}));
    EXPECT_TRUE(tall->IsOverHeight());
    const ObjectCube& cube = *tall->ObjectCubes().front();
    EXPECT_EQ(cube.GetObjectProjection()->Renderers().front()->SharedMaterial()->GetColor(), cube.FailColor())
        << "above the rim: red";
    EXPECT_TRUE(cup->CeilingCup()->IsActiveSelf());
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"changed 1/5", "changed 2/5", "changed 3/5", "changed 4/5", "pass"}))
        << "the fifth sticks out: no count, no completion";

    // The move-back button, as the cup mode runs it.
    grid->OnMoveBackOverHeightItems();
    ribbon->MoveBackItems();
    cup->OnActiveCeilingCup(false);
    grid->OnDeSelect();
    Settle();
    EXPECT_FALSE(tall->IsInCup());
    EXPECT_EQ(tall->Object().Parent(), ribbon->ParentItems());
    EXPECT_NEAR(tall->GetTransform().Position().x, ribbon->FirstPosition()->GetTransform().Position().x,
                1e-3f)
        << "the row's only item stands at the first place: the reach check reads where it is going";
    // One item on the row and four in the grid make five, so the returned item is in one place and
    // not in both.
    EXPECT_EQ(ribbon->ItemsForCup().size(), 1u);
    EXPECT_EQ(grid->DiscreteTransforms().size(), 4u);
    EXPECT_EQ(grid->CellAt({0, 4, 0})->discreteTransform.Get(), nullptr);
    EXPECT_FALSE(cup->CeilingCup()->IsActiveSelf());
    EXPECT_TRUE(TakeEvents().empty()) << "four were counted already";

    // The restart button.
    ribbon->RestartCup();
    grid->OnDiscreteItemsBack();
    cup->OnActiveCeilingCup(false);
    Settle();
    EXPECT_EQ(ribbon->ItemsForCup().size(), 5u);
    EXPECT_TRUE(grid->DiscreteTransforms().empty());
    // Decoration cells stay occupied through a restart, though the grid's item list is empty: that
    // list does not include the decoration.
    for (const DiscreteGrid::DiscreteCell& cell : grid->Cells()) {
        EXPECT_TRUE(cell.discreteTransform.Get() == nullptr || cell.IsStaticCell) << cell.ToString();
    }
    // The count drops from 4 to 0 in one event, not one per item, and "below pass" follows because
    // the drop crosses the mark of 4.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"changed 0/5", "below pass"}));
    EXPECT_EQ(FirstOnRow(), Item("Juice")) << "the row is laid out again in its order";
    EXPECT_NEAR(FirstOnRow()->GetTransform().Position().x,
                ribbon->FirstPosition()->GetTransform().Position().x, 1e-3f);
}

// What the cup's sounds follow: a lift, a set-down that stays, and a send-back that is not also a
// set-down, whether by taps or by a release in the bottom zone.
TEST_F(RibbonPlayTest, TheGridTellsLiftsSetDownsAndSendBacksApartForTheCupsSounds) {
    StartCup(false);
    // The three handlers write to one list, so the order between different events is checked as
    // well as their number.
    std::vector<std::string> feedback;
    subscriptions.Add(
        grid->EventItemLifted.Subscribe([&](DiscreteTransform&) { feedback.push_back("lifted"); }));
    subscriptions.Add(
        grid->EventItemLanded.Subscribe([&](DiscreteTransform&) { feedback.push_back("landed"); }));
    subscriptions.Add(
        grid->EventDiscreteObjectReturned.Subscribe([&](DiscreteTransform&) { feedback.push_back("back"); }));

    DiscreteTransform* item = FirstOnRow();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(PlaceFirstOnRow(HOME.at(item->Name())), item);
    ASSERT_TRUE(item->IsInCup());
    // Exchanging the list for an empty one makes each check cover just the gesture before it.
    EXPECT_EQ(std::exchange(feedback, {}), (std::vector<std::string>{"lifted", "landed"}));

    touches.Tap(ScreenOf(*item));
    Play();
    touches.Tap(ScreenOf(*item));
    Play();
    EXPECT_FALSE(item->IsInCup()) << "two taps send it back";
    // The first tap lifts the item and sets it down again. The second ends in "back" with no
    // second "landed", so a send-back is not reported as a set-down too.
    EXPECT_EQ(std::exchange(feedback, {}), (std::vector<std::string>{"lifted", "landed", "lifted", "back"}));

    Settle();
    DiscreteTransform* next = FirstOnRow();
    ASSERT_NE(next, nullptr);
    const Vector2 held = PressAndPull(*next);
    ASSERT_TRUE(next->IsInCup());
    // The finger keeps its x and goes down to 4 pixels from the bottom, then rests there before
    // the release.
    touches.DragAlong({{held.x, 4}}, 6).Wait(6);
    Play();
    touches.Release();
    Play();
    EXPECT_FALSE(next->IsInCup()) << "released in the bottom zone";
    EXPECT_EQ(feedback, (std::vector<std::string>{"lifted", "back"}));
}

}  // namespace
}  // namespace tidora::test
