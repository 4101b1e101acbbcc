// Over height, locking, static items, the nearest free position, taps and the touch-end events.

#include <gtest/gtest.h>

#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/grid/GridFixture.h"
#include "platform/input/PointerEvent.h"

namespace tidora::test {
namespace {

using CellList = std::vector<Vector3Int>;

// Checks the rules a grid applies to the items standing in it: which layers lie below the rim,
// which items may be picked up, where a shape fits, and what sends an item back. A test builds its
// grid and items through the shared fixture, brings items in by entry or by direct placement, then
// reads the result from the cell holders, the item list and the raised events. An item has to be
// tied to a grid before its cells mean anything, so tests that bypass the entry call Init
// themselves. Tap and drag tests also depend on simulated frames, because the pending tap runs out
// with time.
class GridRulesTest : public GridTest {
protected:
    // A fixed decoration whose cube nodes stand at the world centres of `cells`.
    DiscreteTransform& MakeStatic(const DiscreteGrid& grid, const CellList& cells) {
        // The one-cell shape is only a placeholder. The cells a decoration takes come from the
        // world positions of the cubes in its group, so `cells` may hold more than one entry.
        DiscreteTransform& item = MakeItem({{0, 0, 0}}, "Decoration");
        item.SetIsStaticItem(true);
        SceneObject& group = scenes.CreateObject("Cubes", &item.Object());
        for (const Vector3Int& cell : cells) {
            scenes.CreateObject("Cube", &group).GetTransform().SetPosition(CellWorld(grid, cell));
        }
        item.SetGroups(nullptr, nullptr, &group);
        return item;
    }
};

// IsCheckOverHeight answers true for a cell that is still inside, the opposite of what its name
// suggests.
TEST_F(GridRulesTest, TheUpperHalfOfTheGridIsAboveTheRim) {
    struct Case {
        int height;
        int y;
        bool inside;
    };
    // The rim is at height / 2 in whole numbers: height 8 leaves layers 0 to 3 inside, height 5
    // leaves 0 and 1, and height 1 leaves none. A layer below zero is outside too.
    const Case cases[] = {{8, 3, true}, {8, 4, false}, {8, 0, true}, {8, -1, false},
                          {5, 1, true}, {5, 2, false}, {1, 0, false}};
    for (const Case& c : cases) {
        const DiscreteGrid& grid = MakeGrid({2, c.height, 2});
        EXPECT_EQ(grid.IsCheckOverHeight({0, c.y, 0}), c.inside) << "height " << c.height << " y " << c.y;
    }
}

TEST_F(GridRulesTest, AnItemIsOverHeightAtItsFirstCubeAboveTheRim) {
    DiscreteGrid& grid = MakeGrid({3, 8, 3});
    struct Case {
        CellList cells;
        std::vector<bool> raised;
    };
    // Height 8 puts the rim at layer 4. The second shape has three cubes but expects two events:
    // false for layer 3, true for layer 4, and then the check stops, so layer 5 raises nothing.
    const Case cases[] = {
        {{{0, 2, 0}, {0, 3, 0}}, {false, false}},
        {{{0, 3, 0}, {0, 4, 0}, {0, 5, 0}}, {false, true}},
    };
    for (const Case& c : cases) {
        // Only the number of cubes matters here. The zero offsets are placeholders, since
        // SetupStartCellIndexes hands the item its grid cells directly.
        DiscreteTransform& item = MakeItem(CellList(c.cells.size(), Vector3Int{}));
        item.Init(grid, Vector3::One(), grid.DragPlane());
        item.SetupStartCellIndexes(c.cells);
        std::vector<bool> raised;
        const Disposable listening =
            item.EventOverHeightCup.Subscribe([&](bool over) { raised.push_back(over); });
        item.CheckOverHeightItems();
        EXPECT_EQ(raised, c.raised);
        // The state the item keeps is that of the last event, so a listener and a later caller of
        // IsOverHeight agree.
        EXPECT_EQ(item.IsOverHeight(), c.raised.back());
    }
}

TEST_F(GridRulesTest, MovingBackTakesOnlyTheOverHeightItemsOffTheGrid) {
    DiscreteGrid& grid = MakeGrid({3, 4, 2});
    DiscreteTransform& low = MakeItem({{0, 0, 0}}, "Low");
    DiscreteTransform& tall = MakeItem({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, "Tall");
    ASSERT_TRUE(Enter(grid, low, 0));
    ASSERT_TRUE(Enter(grid, tall, 0));
    // The tall item rests on the low one and fills layers 1 to 3. With height 4 the rim is at
    // layer 2, so the tall item is over height although its lowest cube is inside.
    ASSERT_EQ(Cells(tall), (CellList{{0, 1, 0}, {0, 2, 0}, {0, 3, 0}}));
    int changed = 0;
    // Subscribed after both entries, so the count covers the move back alone.
    const Disposable counting = grid.EventAmountItemChanged.Subscribe([&] { ++changed; });

    grid.OnMoveBackOverHeightItems();

    EXPECT_EQ(changed, 1);
    ASSERT_EQ(grid.DiscreteTransforms().size(), 1u);
    EXPECT_EQ(grid.DiscreteTransforms()[0].Get(), &low);
    // Leaving the list is not enough: the cells of the removed item must be free again, or the
    // next item would land on top of nothing.
    EXPECT_EQ(HolderOf(grid, {0, 2, 0}), nullptr);
    EXPECT_EQ(HolderOf(grid, {0, 0, 0}), &low);
}

TEST_F(GridRulesTest, AnItemWithSomethingOnItCannotBePickedUpUnlessItIsOverHeight) {
    {
        DiscreteGrid& grid = MakeGrid({3, 4, 2});
        DiscreteTransform& under = MakeItem({{0, 0, 0}}, "Under");
        DiscreteTransform& over = MakeItem({{0, 0, 0}}, "Over");
        ASSERT_TRUE(Enter(grid, under, 0));
        ASSERT_TRUE(Enter(grid, over, 0));
        // True means locked, that is, another item stands on this one. Both items fit below the
        // rim at layer 2, so the over-height exception does not apply.
        EXPECT_TRUE(grid.CheckLockedItem(under));
        EXPECT_FALSE(grid.CheckLockedItem(over));
        EXPECT_FALSE(grid.IsSelectedDiscrete(under.Object(), DownAt(under.GetTransform().Position())));
        EXPECT_EQ(grid.SelectedTransform(), nullptr);
        EXPECT_TRUE(grid.IsSelectedDiscrete(over.Object(), DownAt(over.GetTransform().Position())));
        EXPECT_EQ(grid.SelectedTransform(), &over);
        // The selection is dropped first, so the refusal below comes from the flag and not from an
        // item still being held.
        grid.OnDeSelect();
        grid.DisableMovingItem = true;
        EXPECT_FALSE(grid.IsSelectedDiscrete(over.Object(), DownAt(over.GetTransform().Position())));
    }
    {
        // Height 3: only layer 0 is inside, so the tower sticks out and may be taken from under.
        DiscreteGrid& grid = MakeGrid({3, 3, 2});
        DiscreteTransform& tower = MakeItem({{0, 0, 0}, {0, 1, 0}}, "Tower");
        DiscreteTransform& lid = MakeItem({{0, 0, 0}}, "Lid");
        ASSERT_TRUE(Enter(grid, tower, 0));
        ASSERT_TRUE(Enter(grid, lid, 0));
        // The tower is still reported as locked. Its cube on layer 1 is at the rim (3 / 2 = 1),
        // and this is what lets the selection below succeed in spite of the lid.
        EXPECT_TRUE(grid.CheckLockedItem(tower));
        EXPECT_TRUE(grid.IsSelectedDiscrete(tower.Object(), DownAt(tower.GetTransform().Position())));
    }
}

TEST_F(GridRulesTest, ACubeChildFindsItsItemForPickingUp) {
    DiscreteGrid& grid = MakeGrid({3, 4, 2});
    DiscreteTransform& item = MakeItem({{0, 0, 0}});
    ASSERT_TRUE(Enter(grid, item, 0));
    // The cube is two levels below the item, so the search has to climb past the group, not just
    // look at the direct parent.
    SceneObject& cube = scenes.CreateObject("Cube", &scenes.CreateObject("Cubes", &item.Object()));
    EXPECT_TRUE(grid.IsSelectedDiscrete(cube, DownAt(item.GetTransform().Position())));
    SceneObject& stranger = scenes.CreateObject("Stranger");
    grid.OnDeSelect();
    EXPECT_FALSE(grid.IsSelectedDiscrete(stranger, DownAt({})));
}

// The cells are found in grid space, wherever the grid stands.
TEST_F(GridRulesTest, AStaticItemHoldsTheCellsUnderItsCubesAndNothingOverwritesThem) {
    // The offsets include fractions and negative values, and the cells are half a unit wide, so a
    // lookup that forgot the grid's position or scale would pick other cells.
    const Vector3 places[] = {{0, 0, 0}, {10, 2.5f, -5}, {-3.3f, 0.7f, 12.1f}};
    for (const Vector3 place : places) {
        SCOPED_TRACE(::testing::Message() << "grid at " << place);
        DiscreteGrid& grid = MakeGrid({4, 4, 3}, place, {0.5f, 0.5f, 0.5f});
        DiscreteTransform& decoration = MakeStatic(grid, {{1, 0, 0}, {1, 1, 0}});
        grid.SetPositsStaticItems(decoration);
        int staticCells = 0;
        for (const DiscreteGrid::DiscreteCell& cell : grid.Cells()) {
            staticCells += cell.IsStaticCell ? 1 : 0;
        }
        // Counting over the whole grid also catches cells marked by mistake, which the two lookups
        // below would miss.
        EXPECT_EQ(staticCells, 2);
        EXPECT_TRUE(grid.CellAt({1, 1, 0})->IsStaticCell);
        EXPECT_EQ(HolderOf(grid, {1, 0, 0}), &decoration);

        DiscreteTransform& cube = MakeItem({{0, 0, 0}});
        cube.Init(grid, grid.GridCellScale(), grid.DragPlane());
        // The decoration fills layers 0 and 1 of this column, so the lowest layer a cube can take
        // is 2.
        EXPECT_EQ(grid.GetMinOyCellPositions({{1, 0, 0}}, cube), 2);
        const CellList bottom{{1, 0, 0}};
        const CellList top{{1, 1, 0}};
        // The two calls pass the decoration's cells through different arguments. Neither way may
        // change the holder of a static cell.
        grid.ChangePositionIndexes(nullptr, &bottom, cube);
        grid.ChangePositionIndexes(&top, nullptr, cube);
        EXPECT_EQ(HolderOf(grid, {1, 0, 0}), &decoration);
        EXPECT_EQ(HolderOf(grid, {1, 1, 0}), &decoration);
    }
}

TEST_F(GridRulesTest, NearestFreePositionTakesTheClosestCellWhereTheWholeShapeFits) {
    struct Case {
        const char* name;
        Vector3Int size;
        CellList occupied;
        CellList shape;
        Vector3 near;  // grid-local
        float maxDistance;
        bool found;
        Vector3Int index;
    };
    const CellList bar{{0, 0, 0}, {1, 0, 0}};
    // In the third case the bar cannot start at 2,0,1 because its second cube would be on the
    // taken 3,0,1. From 2.2,0,1 the squared distance is 1.04 to both 2,0,0 and 2,0,2, and 1.44 to
    // 1,0,1, so the first of the tied cells wins. In the last case the column cannot start on
    // layer 1, as its second cube would be on layer 2 of a grid two high, and 0,0,0 is taken.
    const Case cases[] = {
        {"the cell under the item", {4, 1, 3}, {}, bar, {2.1f, 0, 0.9f}, 10, true, {2, 0, 1}},
        {"a shape that would stick out of the side", {4, 1, 3}, {}, bar, {3.2f, 0, 1}, 10, true, {2, 0, 1}},
        {"a cube of the shape on a taken cell; a tie keeps the first",
         {4, 1, 3},
         {{3, 0, 1}},
         bar,
         {2.2f, 0, 1},
         10,
         true,
         {2, 0, 0}},
        {"everything too far", {4, 1, 3}, {}, bar, {20, 0, 20}, 2, false, {0, 0, 0}},
        {"a cube above the top is not free",
         {2, 2, 1},
         {{0, 0, 0}},
         {{0, 0, 0}, {0, 1, 0}},
         {0, 1, 0},
         10,
         true,
         {1, 0, 0}},
    };
    const Vector3 origin{5, 1, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiscreteGrid& grid = MakeGrid(c.size, origin);
        for (const Vector3Int& cell : c.occupied) {
            DiscreteTransform& obstacle = MakeItem({{0, 0, 0}}, "Obstacle");
            obstacle.Init(grid, Vector3::One(), grid.DragPlane());
            obstacle.MoveToMinPoint({cell}, {}, false);
        }
        DiscreteTransform& item = MakeItem(c.shape);
        item.GetTransform().SetPosition(origin + c.near);
        const auto [found, position] = grid.CalculateNearestFreePosition(item, c.maxDistance);
        EXPECT_EQ(found, c.found);
        // A search that finds nothing within the distance gives the grid's origin, not the world
        // zero.
        EXPECT_EQ(position, (origin + (c.found ? c.index.ToVector3() : Vector3::Zero())));
        ASSERT_EQ(grid.LastCalculatedIndexes().size(), c.shape.size());
        if (c.found) {
            // The calculated indexes follow the order of the shape's cubes: for the first case the
            // second cube is at 1,0,0 plus 2,0,1, which is 3,0,1.
            EXPECT_EQ(grid.LastCalculatedIndexes()[1], (c.shape[1] + c.index));
            // Takes the cells left by the calculation above, so no other search may run on this
            // grid in between. It fills the cells but does not add the item to the grid's list, as
            // the last check shows.
            grid.AddDiscreteTransform(item);
            EXPECT_EQ(HolderOf(grid, c.shape[1] + c.index), &item);
            EXPECT_TRUE(grid.DiscreteTransforms().empty());
        }
    }
}

TEST_F(GridRulesTest, NearestFreePositionRefusesAShapeWiderThanTheGrid) {
    DiscreteGrid& grid = MakeGrid({2, 1, 2}, {3, 0, 3});
    DiscreteTransform& wide = MakeItem({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // The distance of 100 leaves the width, three cells in a grid of two, as the only reason to
    // refuse. Unlike a search that is merely too far, this one gives the world zero although the
    // grid stands at 3,0,3.
    const auto [found, position] = grid.CalculateNearestFreePosition(wide, 100);
    EXPECT_FALSE(found);
    EXPECT_EQ(position, Vector3::Zero());
    EXPECT_EQ(log.Count(LogSeverity::Error, DiscreteGrid::WIDTH_ERROR), 1u);
}

TEST_F(GridRulesTest, TwoTapsWithinTheTimeSendTheSecondItemBack) {
    DiscreteGrid& grid = MakeGrid({4, 4, 3});
    DiscreteTransform& first = MakeItem({{0, 0, 0}}, "First");
    DiscreteTransform& second = MakeItem({{0, 0, 0}}, "Second");
    ASSERT_TRUE(Enter(grid, first, 0));
    ASSERT_TRUE(Enter(grid, second, 1));
    std::vector<DiscreteTransform*> returned;
    const Disposable listening = grid.EventDiscreteObjectReturned.Subscribe(
        [&](DiscreteTransform& item) { returned.push_back(&item); });
    ASSERT_EQ(grid.CurrentReturnTabCount(), 2);

    // The pending tap belongs to the grid, not to an item. Tapping one item and then another
    // therefore completes the pair, and the item under the second tap is the one that goes back.
    ASSERT_TRUE(Tap(grid, first));
    EXPECT_EQ(grid.CurrentReturnTabCount(), 1);
    EXPECT_TRUE(grid.IsRequestTimerRunning());
    Frames(170);  // 2.83 s
    EXPECT_EQ(grid.CurrentReturnTabCount(), 1);
    ASSERT_TRUE(Tap(grid, second));

    EXPECT_EQ(returned, (std::vector<DiscreteTransform*>{&second}));
    EXPECT_EQ(grid.CurrentReturnTabCount(), 2);
    ASSERT_EQ(grid.DiscreteTransforms().size(), 1u);
    EXPECT_EQ(HolderOf(grid, {1, 0, 0}), nullptr);
    EXPECT_EQ(Cells(second), (CellList{{1, 0, 0}}));  // it keeps its last cells
    EXPECT_EQ(HolderOf(grid, {0, 0, 0}), &first);
}

TEST_F(GridRulesTest, ThePendingTapIsForgottenAfterTheTimeOrADrag) {
    DiscreteGrid& grid = MakeGrid({4, 4, 3});
    DiscreteTransform& item = MakeItem({{0, 0, 0}});
    ASSERT_TRUE(Enter(grid, item, 0));
    int returned = 0;
    const Disposable listening =
        grid.EventDiscreteObjectReturned.Subscribe([&](DiscreteTransform&) { ++returned; });

    ASSERT_TRUE(Tap(grid, item));
    Frames(186);  // 3.1 s
    EXPECT_EQ(grid.CurrentReturnTabCount(), 2);
    EXPECT_FALSE(grid.IsRequestTimerRunning());
    // Counts as a first tap again, because the earlier one ran out. It also leaves a tap pending
    // for the drag below to cancel.
    ASSERT_TRUE(Tap(grid, item));
    EXPECT_EQ(returned, 0);
    EXPECT_EQ(grid.CurrentReturnTabCount(), 1);

    // A drag in between: the finger moves fast, the timer stops and the count is full again.
    DragTo(grid, item, {1, 0, 0});
    EXPECT_FALSE(grid.IsRequestTimerRunning());
    EXPECT_EQ(grid.CurrentReturnTabCount(), 2);
    // Had the drag left the pending tap in place, this one would complete the pair and send the
    // item back.
    ASSERT_TRUE(Tap(grid, item));
    EXPECT_EQ(returned, 0);
    EXPECT_EQ(grid.DiscreteTransforms().size(), 1u);
}

TEST_F(GridRulesTest, DraggingIntoTheReturnZoneSendsTheItemBackOnce) {
    DiscreteGrid& grid = MakeGrid({4, 4, 3});
    DiscreteTransform& item = MakeItem({{0, 0, 0}});
    ASSERT_TRUE(Enter(grid, item, 0));
    int returned = 0;
    int changed = 0;
    const Disposable listening =
        grid.EventDiscreteObjectReturned.Subscribe([&](DiscreteTransform&) { ++returned; });
    const Disposable counting = grid.EventAmountItemChanged.Subscribe([&] { ++changed; });
    // A pending tap, then a slow drag (no fast movement) that ends at the bottom of the screen:
    // the release inside the return counts as the second tap, and the item still goes back once.
    ASSERT_TRUE(Tap(grid, item));
    ASSERT_TRUE(grid.IsSelectedDiscrete(item.Object(), DownAt(item.GetTransform().Position())));
    StepTowards(grid, item, {1, 0, 0}, {1, 1}, {540, 100});

    EXPECT_EQ(returned, 1);
    // The amount must change once as well, or listeners would handle the same return twice.
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(grid.DiscreteTransforms().empty());
    EXPECT_EQ(grid.SelectedTransform(), nullptr);
    EXPECT_EQ(HolderOf(grid, {0, 0, 0}), nullptr);
}

TEST_F(GridRulesTest, ReleasingAFingerAnywhereShowsOrHidesTheRestartButton) {
    DiscreteGrid& grid = MakeGrid({4, 4, 3});
    int shown = 0;
    int hidden = 0;
    int changed = 0;
    const Disposable a = grid.EventRestartWidgetShowed.Subscribe([&] { ++shown; });
    const Disposable b = grid.EventRestartWidgetHided.Subscribe([&] { ++hidden; });
    const Disposable c = grid.EventAmountItemChanged.Subscribe([&] { ++changed; });
    // Down and up get a frame each, so the grid sees a press and then a release. The point is
    // given without regard to any item.
    const auto tapScreen = [&] {
        input.Enqueue({PointerEventKind::Down, 0, {900, 1800}});
        Frames(1);
        input.Enqueue({PointerEventKind::Up, 0, {900, 1800}});
        Frames(1);
    };
    tapScreen();
    EXPECT_EQ(hidden, 1);
    ASSERT_TRUE(Enter(grid, MakeItem({{0, 0, 0}}, "A"), 0));
    tapScreen();
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(Enter(grid, MakeItem({{0, 0, 0}}, "B"), 1));
    tapScreen();
    // With a second item inside, a release neither shows the button again nor hides it.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(changed, 3);
    // After DeInit the grid must no longer react to the input, so the next release leaves the
    // count at 3.
    grid.DeInit();
    tapScreen();
    EXPECT_EQ(changed, 3);
}

TEST_F(GridRulesTest, RestartFreesEveryCell) {
    DiscreteGrid& grid = MakeGrid({4, 4, 3});
    ASSERT_TRUE(Enter(grid, MakeItem({{0, 0, 0}, {1, 0, 0}}, "A"), 0));
    // B lands on A and locks it for picking up. The restart has to take A off all the same.
    ASSERT_TRUE(Enter(grid, MakeItem({{0, 0, 0}}, "B"), 0));
    grid.OnDiscreteItemsBack();
    EXPECT_TRUE(grid.DiscreteTransforms().empty());
    // An empty item list does not prove that the cells were let go, so each one is looked at.
    for (const DiscreteGrid::DiscreteCell& cell : grid.Cells()) {
        EXPECT_FALSE(cell.discreteTransform) << cell.ToString();
    }
}

TEST_F(GridRulesTest, TurningAShapeKeepsItsOffsetsNonNegative) {
    DiscreteTransform& l = MakeItem({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    l.CalculateIndexesFromRotation({0, 90, 0});
    // A quarter turn sends x,z to z,-x, so 1,0,0 becomes 0,0,-1. The whole shape is then shifted
    // by one along z to bring the lowest offset back to zero, and the cubes keep their order.
    EXPECT_EQ(l.ObjectCellsSize(), (CellList{{0, 0, 1}, {0, 0, 0}, {1, 0, 1}}));
    EXPECT_EQ(l.ObjectCellBounds(), (Vector3Int{2, 1, 2}));

    DiscreteTransform& bar = MakeItem({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    bar.GetTransform().SetEulerAngles({0, 90, 0});
    bar.RecalculateBounds();
    EXPECT_EQ(bar.ObjectCellBounds(), (Vector3Int{1, 1, 3}));
    bar.GetTransform().SetEulerAngles({0, 0, 0});
    bar.RecalculateBounds();
    // Going back to angle zero does not restore 3,1,1: the bounds stay those of the shape as last
    // turned.
    EXPECT_EQ(bar.ObjectCellBounds(), (Vector3Int{1, 1, 3}));
}

TEST_F(GridRulesTest, OnlyShapesThatChangeWhenTurnedCanTurn) {
    struct Case {
        CellList shape;
        bool canTurn;
    };
    // The bounds alone cannot decide this: the corner of three cubes covers 2 by 2 like the
    // square, yet turning it moves its gap. A column stays the same because the turn is about the
    // vertical axis.
    const Case cases[] = {
        {{{0, 0, 0}}, false},
        {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, false},
        {{{0, 0, 0}, {1, 0, 0}}, true},
        {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, true},
        {{{0, 0, 0}, {0, 1, 0}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeItem(c.shape).IsCanTurn(), c.canTurn) << c.shape.size() << " cubes";
    }
}

TEST_F(GridRulesTest, MeasuresOfAShape) {
    const DiscreteTransform& l = MakeItem({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}});
    // The width is half the extent, 3 / 2 = 1.5, while the height is the top layer's offset, 1,
    // and not the count of two layers.
    EXPECT_FLOAT_EQ(l.ObjectWidth(), 1.5f);
    EXPECT_EQ(l.ObjectHeight(), 1);
}

}  // namespace
}  // namespace tidora::test
