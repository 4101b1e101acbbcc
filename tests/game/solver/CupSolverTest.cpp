// Whole cups: plans that the real grid plays out, verdicts, best fills, problem items and the
// count of solutions.

#include <gtest/gtest.h>

#include <string>

#include "game/solver/CupPuzzle.h"
#include "game/solver/CupSolver.h"
#include "game/solver/SolverFixture.h"

namespace tidora::test {
namespace {

// Builds small cups by hand, solves them and compares verdict, best fill, plan and reported
// problems with expected values. The table's plans are then played step by step on a real grid, so
// a plan must be playable and not just fit by volume. Tests that need a grid use the fixture,
// while those on limits and counts need the solver alone. The last test goes the other way and
// reads a puzzle out of a live grid.
const CellList CUBE{{0, 0, 0}};
const CellList UPRIGHT_BAR{{0, 0, 0}, {0, 1, 0}};
const CellList BAR_OF_TWO{{0, 0, 0}, {1, 0, 0}};
const CellList BAR_OF_THREE{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
const CellList SQUARE{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};

// The size covers the whole grid, and the lower half of its height is the inside: {2, 4, 2} has 16
// cells, 8 of them inside. Items keep the order of the shapes, so index 0 in an expected problem
// means the first shape given.
CupPuzzle Cup(Vector3Int size, std::vector<CellList> shapes, int passMark, bool allowTurning = false,
              CellList staticCells = {}) {
    CupPuzzle puzzle;
    puzzle.size = size;
    puzzle.staticCells = std::move(staticCells);
    for (size_t i = 0; i < shapes.size(); ++i) {
        puzzle.items.push_back({"item" + std::to_string(i), std::move(shapes[i])});
    }
    puzzle.passMark = passMark;
    puzzle.allowTurning = allowTurning;
    return puzzle;
}

class CupSolverTest : public SolverGridTest {};

TEST_F(CupSolverTest, VerdictsAndPlansThatTheGridPlaysOut) {
    struct Case {
        const char* name;
        CupPuzzle puzzle;
        SolveStatus status;
        int bestFill;
        std::vector<ItemProblem> problems;
    };
    // A bridge of decoration above column 1: a bar standing in that column closes it to the top,
    // so nothing passes to column 2 after it.
    const CellList bridge{{1, 2, 0}, {1, 3, 0}};
    // The verdict is measured against the pass mark, while the best fill is reported even when the
    // mark is missed: three upright bars need 6 cells where 4 exist, giving Unsolvable with a fill
    // of 2. The plan stops at the mark, so a mark of 0 gives a fill of 0 though the cube would
    // fit. A bar of three in a cup two wide and two deep is too wide unturned; where turning is
    // allowed, the reported problem becomes the missing room.
    const Case cases[] = {
        {"one-cube items fill the inside",
         Cup({2, 4, 2}, std::vector<CellList>(8, CUBE), 8),
         SolveStatus::Solved,
         8,
         {}},
        {"a bar as long as the cup is deep goes in only turned",
         Cup({1, 4, 3}, {BAR_OF_THREE}, 1, true),
         SolveStatus::Solved,
         1,
         {}},
        {"without turning the same bar never enters",
         Cup({1, 4, 3}, {BAR_OF_THREE}, 1, false),
         SolveStatus::Unsolvable,
         0,
         {{0, ItemProblemKind::WiderThanGrid}}},
        {"three upright bars in room for two",
         Cup({2, 4, 1}, {UPRIGHT_BAR, UPRIGHT_BAR, UPRIGHT_BAR}, 3),
         SolveStatus::Unsolvable,
         2,
         {}},
        {"the pass mark leaves one bar out",
         Cup({2, 4, 1}, {UPRIGHT_BAR, UPRIGHT_BAR, UPRIGHT_BAR}, 2),
         SolveStatus::Solved,
         2,
         {}},
        {"squares land beside a static column",
         Cup({3, 4, 2}, {SQUARE, SQUARE}, 2, false, {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}}),
         SolveStatus::Solved,
         2,
         {}},
        {"the bar that closes the way goes in after the cubes",
         Cup({3, 4, 1}, {UPRIGHT_BAR, UPRIGHT_BAR, CUBE, CUBE}, 4, false, bridge),
         SolveStatus::Solved,
         4,
         {}},
        {"once that bar stands, the cubes are shut out",
         Cup({3, 4, 1}, {UPRIGHT_BAR, CUBE, CUBE}, 3, false, {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}}),
         SolveStatus::Unsolvable,
         2,
         {}},
        {"an item wider than the grid is reported, the rest still go in",
         Cup({2, 4, 2}, {BAR_OF_THREE, CUBE}, 1),
         SolveStatus::Solved,
         1,
         {{0, ItemProblemKind::WiderThanGrid}}},
        {"it keeps the pass mark out of reach",
         Cup({2, 4, 2}, {BAR_OF_THREE, CUBE}, 2),
         SolveStatus::Unsolvable,
         1,
         {{0, ItemProblemKind::WiderThanGrid}}},
        {"turned it is too deep for the cup",
         Cup({2, 4, 2}, {BAR_OF_THREE, CUBE}, 2, true),
         SolveStatus::Unsolvable,
         1,
         {{0, ItemProblemKind::NoRoomInEmptyCup}}},
        {"an item taller than the inside never fits",
         Cup({2, 4, 2}, {{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}}, 1),
         SolveStatus::Unsolvable,
         0,
         {{0, ItemProblemKind::NoRoomInEmptyCup}}},
        {"a pass mark of none is met at once", Cup({2, 4, 2}, {CUBE}, 0), SolveStatus::Solved, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CupSolver solver(c.puzzle);
        const SolveResult result = solver.Solve();
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.bestFill, c.bestFill);
        // The plan has one step for each item placed, for failing verdicts too, where it shows the
        // best fill found.
        EXPECT_EQ(static_cast<int>(result.plan.size()), result.bestFill);
        EXPECT_EQ(result.problems, c.problems);
        // Best fills too are plans the grid must play as promised.
        PlayPlan(c.puzzle, result.plan);
        // Deterministic: again, and by another solver.
        EXPECT_EQ(solver.Solve().plan, result.plan);
        EXPECT_EQ(CupSolver(c.puzzle).Solve().plan, result.plan);
    }
}

TEST_F(CupSolverTest, TheTurnedBarIsPlayedTurned) {
    const SolveResult result = CupSolver(Cup({1, 4, 3}, {BAR_OF_THREE}, 1, true)).Solve();
    ASSERT_EQ(result.plan.size(), 1u);
    // One or three quarter turns both lay the bar along the depth. The ordered cells below settle
    // which: one turn sends x to z = 2 - x, giving depths 2, 1, 0, while three turns would give 0,
    // 1, 2.
    EXPECT_EQ(result.plan[0].rotation % 2, 1);
    EXPECT_EQ(result.plan[0].cells, (CellList{{0, 0, 2}, {0, 0, 1}, {0, 0, 0}}));
}

TEST_F(CupSolverTest, NothingGoesBeyondAColumnOnceItIsFullToTheTop) {
    // Decoration above the rim over column 1: once its two inside cells are taken, the column is
    // full to the top and no drag crosses it, so column 2 has to be filled before that.
    const CupPuzzle puzzle =
        Cup({3, 4, 1}, {UPRIGHT_BAR, UPRIGHT_BAR, CUBE, CUBE}, 4, false, {{1, 2, 0}, {1, 3, 0}});
    const SolveResult result = CupSolver(puzzle).Solve();
    ASSERT_EQ(result.status, SolveStatus::Solved);
    int takenInColumn1 = 0;
    // The plan's size stands for "not closed yet", since no step has that index. It also lets the
    // loop keep the first step that closes the column.
    size_t closed = result.plan.size();
    size_t lastInColumn2 = 0;
    for (size_t s = 0; s < result.plan.size(); ++s) {
        for (const Vector3Int& cell : result.plan[s].cells) {
            takenInColumn1 += cell.x == 1 ? 1 : 0;
            lastInColumn2 = cell.x == 2 ? s : lastInColumn2;
        }
        // Column 1 has two free cells inside, at heights 0 and 1, below the decoration at 2 and 3.
        // Taking the second one closes it.
        if (takenInColumn1 == 2 && closed == result.plan.size()) {
            closed = s;
        }
    }
    // The column must close at some step: the items fill 2 + 2 + 1 + 1 = 6 cells, which is the
    // whole inside of 3 by 2, and all four are required.
    ASSERT_LT(closed, result.plan.size());
    EXPECT_LT(lastInColumn2, closed);
    PlayPlan(puzzle, result.plan);
}

TEST(CupSolverLimitsTest, PuzzlesThatCannotBeSearchedAreInvalidAndAStateLimitLeavesThemUndecided) {
    // Three inputs are refused before any verdict on fit: an item without cells, 65 items, and a
    // grid of zero width. The 65 cubes are refused although the pass mark asks for just one.
    EXPECT_EQ(CupSolver(Cup({2, 4, 2}, {CUBE, {}}, 1)).Solve().status, SolveStatus::Invalid);
    EXPECT_EQ(CupSolver(Cup({2, 4, 2}, std::vector<CellList>(65, CUBE), 1)).Solve().status,
              SolveStatus::Invalid);
    EXPECT_EQ(CupSolver(Cup({0, 4, 2}, {CUBE}, 1)).Solve().status, SolveStatus::Invalid);

    // Three flat bars of two in two rows of three cells: the volume fits, the shapes do not, and
    // only the search tells.
    const CupPuzzle crowded = Cup({3, 4, 1}, {BAR_OF_TWO, BAR_OF_TWO, BAR_OF_TWO}, 3);
    const SolveResult full = CupSolver(crowded).Solve();
    ASSERT_EQ(full.status, SolveStatus::Unsolvable);
    EXPECT_EQ(full.bestFill, 2);
    // Guards the check that follows: a limit of 3 cuts the search short only if the full search
    // visits more states than that.
    ASSERT_GT(full.statesVisited, 3u);
    const SolveResult cut = CupSolver(crowded, SolverLimits{3}).Solve();
    // A search that was cut off proves nothing, so the answer must be Undecided and not
    // Unsolvable. The count may exceed the limit by one.
    EXPECT_EQ(cut.status, SolveStatus::Undecided);
    EXPECT_LE(cut.statesVisited, 4u);
}

TEST(CupSolverCountTest, CountsDistinctArrangementsUpToTheCap) {
    struct Case {
        const char* name;
        CupPuzzle puzzle;
        int cap;
        int count;
        bool complete;
    };
    // In {3, 2, 1} the inside is a single row of three cells. With both items required, the bar
    // takes cells 0-1 or 1-2 and the cube the one left: 2 arrangements. With one item enough, the
    // cube has 3 places and the bar 2, so 5 in all; a cap of 3 stops there and marks the count as
    // incomplete.
    const Case cases[] = {
        {"two alike bars swap places: one arrangement", Cup({2, 4, 1}, {UPRIGHT_BAR, UPRIGHT_BAR}, 2), 10, 1,
         true},
        {"a cube beside a bar of two", Cup({3, 2, 1}, {CUBE, BAR_OF_TWO}, 2), 10, 2, true},
        {"either item alone, anywhere", Cup({3, 2, 1}, {CUBE, BAR_OF_TWO}, 1), 10, 5, true},
        {"the cap stops the count", Cup({3, 2, 1}, {CUBE, BAR_OF_TWO}, 1), 3, 3, false},
        {"no arrangement", Cup({2, 4, 1}, {UPRIGHT_BAR, UPRIGHT_BAR, UPRIGHT_BAR}, 3), 10, 0, true},
    };
    for (const Case& c : cases) {
        const SolutionCount count = CupSolver(c.puzzle).CountSolutions(c.cap);
        EXPECT_EQ(count.count, c.count) << c.name;
        EXPECT_EQ(count.complete, c.complete) << c.name;
    }
}

TEST_F(CupSolverTest, FromGridReadsSizeStaticCellsAndMovableShapes) {
    DiscreteGrid& grid = MakeGrid({3, 4, 2});
    DiscreteTransform& decoration = PutDecoration(grid, {{0, 0, 0}, {0, 0, 1}});
    DiscreteTransform& bar = MakeItem(BAR_OF_TWO, "Bar");
    DiscreteTransform& l = MakeItem({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, "L");
    // Turning the L before the read shows that the puzzle takes an item's current cells, not the
    // ones it was made with.
    Turn(l, 1);

    const CupPuzzle puzzle = CupPuzzle::FromGrid(grid, {&decoration, &bar, &l});

    EXPECT_EQ(puzzle.size, (Vector3Int{3, 4, 2}));
    EXPECT_EQ(puzzle.staticCells, (CellList{{0, 0, 0}, {0, 0, 1}}));
    // The decoration is passed in with the others but comes out as static cells, leaving two
    // items, in the order given.
    ASSERT_EQ(puzzle.items.size(), 2u);
    EXPECT_EQ(puzzle.items[0], (CupItem{"Bar", BAR_OF_TWO}));
    EXPECT_EQ(puzzle.items[1], (CupItem{"L", {{0, 0, 1}, {0, 0, 0}, {1, 0, 1}}}));
}

}  // namespace
}  // namespace tidora::test
