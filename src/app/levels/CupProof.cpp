/*
 * Searches a cup for a plan that reaches its pass mark and turns the result into figures and
 * problems. ProveCup takes a snapshot of the grid and items as a puzzle, solves it, and when that
 * succeeds runs further searches for the number of arrangements and for a complete fill.
 * ProofProblems and FiguresText then read the finished proof without searching again. The proof
 * points at the cup's own items, so it is usable only while they exist.
 */
#include "app/levels/CupProof.h"

#include <chrono>

#include <fmt/format.h>

#include "app/levels/LevelSource.h"
#include "game/cup/CupController.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"

namespace tidora {

CupProof ProveCup(CupController& cup, bool allowTurning, int solutionsCap, SolverLimits limits) {
    CupProof proof;
    std::vector<const DiscreteTransform*> items;
    for (const ObjectRef<DiscreteTransform>& item : cup.DiscreteTransforms()) {
        if (item) {
            items.push_back(item.Get());
            // Decorations go into the puzzle but not into this list. Both lists keep the cup's
            // order, so an item index reported by the solver can be looked up in the movable list.
            if (!item->IsStaticItem()) {
                proof.movable.push_back(item.Get());
            }
        }
    }
    // The grid is used without a check, so the cup must have passed CheckCup, which returns false
    // when there is none.
    const DiscreteGrid& grid = *cup.Grid();
    proof.puzzle = CupPuzzle::FromGrid(grid, items);
    proof.puzzle.allowTurning = allowTurning;
    proof.puzzle.passMark = cup.ValueIncompleteFulling();

    // Only the search for a plan is timed; the counting and the complete fill below are left out
    // of the figure.
    const auto start = std::chrono::steady_clock::now();
    proof.solved = CupSolver(proof.puzzle, limits).Solve();
    const auto end = std::chrono::steady_clock::now();

    CupFigures& figures = proof.figures;
    figures.solveMilliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    figures.statesVisited = proof.solved.statesVisited;
    figures.passMark = proof.puzzle.passMark;
    figures.movable = static_cast<int>(proof.puzzle.items.size());
    figures.solutionsCap = solutionsCap;
    figures.itemCells = static_cast<size_t>(proof.puzzle.ItemCells());
    figures.decorationCells = proof.puzzle.staticCells.size();
    figures.freeInsideCells = static_cast<size_t>(proof.puzzle.FreeInsideCells());
    if (proof.solved.status == SolveStatus::Unsolvable) {
        // The search was exhaustive: there is no arrangement to count.
        figures.solutions.complete = true;
    } else if (proof.solved.status == SolveStatus::Solved) {
        // A cap of zero skips the count, and FiguresText then says "solutions not counted".
        if (solutionsCap > 0) {
            SolverLimits counting = limits;
            // The lower limit wins: a caller's 5000 states stay 5000, while 1000000 become 20000.
            counting.maxStates = std::min(limits.maxStates, COUNT_STATES_LIMIT);
            figures.solutions = CupSolver(proof.puzzle, counting).CountSolutions(solutionsCap);
            // A count cut short still knows the arrangement of the plan just found.
            figures.solutions.count = std::max(figures.solutions.count, 1);
        }
        // The search for a complete fill works on a copy, so the proof keeps its real pass mark.
        // Raising the mark to the number of movable items asks for all of them at once. The answer
        // is also "no" when this search meets its limit undecided.
        CupPuzzle whole = proof.puzzle;
        whole.passMark = figures.movable;
        figures.fillsWhole = CupSolver(whole, limits).Solve().status == SolveStatus::Solved;
    }
    return proof;
}

LevelProblems ProofProblems(const CupProof& proof, CupController& cup, const LevelSource& source,
                            const SolverLimits& limits) {
    LevelProblems problems;
    const std::string at = source.PathOf(cup.Object());
    auto problem = [&](const std::string& path, const std::string& message) {
        problems.push_back(LevelProblem{source.File(), path, "cup " + cup.Name() + ": " + message});
    };
    for (const ItemProblem& item : proof.solved.problems) {
        // A negative index becomes a huge unsigned one, so the range check below catches it too.
        const size_t index = static_cast<size_t>(item.item);
        if (index >= proof.movable.size()) {
            continue;
        }  // An item wider than the grid is bigger than it as it lies, which the cup's rules report.
        if (item.kind == ItemProblemKind::NoRoomInEmptyCup) {
            // Pinned to the item's own path, while the problems of the whole cup below are pinned
            // to the cup.
            const DiscreteTransform& movable = *proof.movable[index];
            problem(source.PathOf(movable.Object()),
                    movable.Name() + " has no place below the rim even in the empty cup");
        }
    }
    // Shared by two outcomes. A best fill of 3 against a pass mark of 4 reads "the best fill found
    // is 3 of the pass mark 4 items".
    const std::string marks = fmt::format("the best fill found is {} of the pass mark {} items",
                                          proof.solved.bestFill, proof.puzzle.passMark);
    switch (proof.solved.status) {
        case SolveStatus::Solved:
            break;
        case SolveStatus::Unsolvable:
            problem(at, "unsolvable: " + marks + (proof.puzzle.allowTurning ? "" : " (items cannot turn)"));
            break;
        case SolveStatus::Undecided:
            // The limit printed is the one passed in here, not one stored in the proof, so callers
            // must pass the limits they gave ProveCup.
            problem(at, fmt::format("undecided: the search met its limit of {} states; {}", limits.maxStates,
                                    marks));
            break;
        case SolveStatus::Invalid:
            problem(at, "cannot be searched: " + proof.solved.error);
            break;
    }
    return problems;
}

std::string FiguresText(const CupFigures& figures) {
    // An incomplete count is a lower bound: 12 found with a cap of 2000 reads "solutions >=12 (cap
    // 2000)".
    const std::string solutions =
        figures.solutionsCap > 0
            ? fmt::format("solutions {}{} (cap {})",
                          figures.solutions.complete ? "" : ">=", figures.solutions.count,
                          figures.solutionsCap)
            : std::string("solutions not counted");
    return fmt::format(
        "fill {} of {} cells ({} decoration cells), pass {} of {} items, {}, whole {}, states {}, {:.2f} ms",
        figures.itemCells, figures.freeInsideCells, figures.decorationCells, figures.passMark,
        figures.movable, solutions, figures.fillsWhole ? "yes" : "no", figures.statesVisited,
        figures.solveMilliseconds);
}

}  // namespace tidora
