#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/levels/LevelProblem.h"
#include "game/solver/CupPuzzle.h"
#include "game/solver/CupSolver.h"

namespace tidora {

class CupController;
class DiscreteTransform;
class LevelSource;

// How hard a cup is, in the figures the level tables are made of.
struct CupFigures {
    size_t itemCells = 0;        // cells the movable items take
    size_t freeInsideCells = 0;  // cells below the rim that no decoration takes
    size_t decorationCells = 0;
    int passMark = 0;  // items
    int movable = 0;
    SolutionCount solutions;  // distinct arrangements reaching the pass mark, up to the cap
    int solutionsCap = 0;
    bool fillsWhole = false;  // every item fits in at once
    size_t statesVisited = 0;
    double solveMilliseconds = 0;
};

// A cup searched for a plan that fills it to its pass mark by the grid's own rules.
struct CupProof {
    CupPuzzle puzzle;
    SolveResult solved;
    CupFigures figures;
    // The cup's movable items in the puzzle's order: plan steps name them by index.
    std::vector<DiscreteTransform*> movable;
};

constexpr int DEFAULT_SOLUTIONS_CAP = 2000;
// Counting solutions is a difficulty figure, not a proof: it stops after this many partial
// arrangements (the count then reads "at least"), so that a tight cup with many orders of
// filling does not hold the check for seconds.
constexpr size_t COUNT_STATES_LIMIT = 20000;

// Proves a cup that CheckCup has readied (initialised, decorations laid on the grid).
CupProof ProveCup(CupController& cup, bool allowTurning, int solutionsCap = DEFAULT_SOLUTIONS_CAP,
                  SolverLimits limits = {});

// What is wrong with the proof: the cup is unsolvable (with its best fill) or undecided, or an
// item has no room in it.
LevelProblems ProofProblems(const CupProof& proof, CupController& cup, const LevelSource& source,
                            const SolverLimits& limits = {});

// "fill 14 of 32 cells, pass 4 of 5 items, solutions 12 (cap 2000), whole yes, states 345, 1.25 ms".
std::string FiguresText(const CupFigures& figures);

}  // namespace tidora
