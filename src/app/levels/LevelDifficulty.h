#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/levels/LevelDesign.h"
#include "game/solver/CupSolver.h"

namespace tidora {

// How hard a cup is, in the figures the solver can give: how tight the fit is (item cells of the
// free cells below the rim; the main figure, since solution counts saturate for loose cups), the
// pass mark, whether it can be filled at all, whether it can be filled without turning, how many
// distinct arrangements reach the pass mark and how many states the proof took.
struct CupDesignFigures {
    GlassKind glass = GlassKind::Cup;
    int items = 0;
    int itemCells = 0;
    int freeCells = 0;
    int passMark = 0;
    bool solved = false;
    // Filled without turning; with turning not allowed this is `solved`.
    bool solvedWithoutTurning = false;
    // The search without turning was exhaustive and found nothing.
    bool needsTurning = false;
    SolutionCount solutions;
    size_t states = 0;

    double Fill() const { return freeCells > 0 ? static_cast<double>(itemCells) / freeCells : 0.0; }
};

struct LevelFigures {
    std::vector<CupDesignFigures> cups;
    int shapeKinds = 0;
    // Cups drawn until every cup of the level was proved (set by the generator).
    int draws = 0;
    double milliseconds = 0;

    bool AllSolved() const;
    bool NeedsTurning() const;
    // Item cells of free inside cells over all cups.
    double Fill() const;
    int ItemCells() const;
    int FreeCells() const;
    int PassMark() const;
    int Items() const;
    // The fewest solutions of any cup: the level is as open as its tightest cup.
    SolutionCount FewestSolutions() const;
    size_t States() const;
};

class LevelDifficulty {
public:
    static constexpr int SOLUTIONS_CAP = 2000;

    // Proves the cup with the level's turning rule, and measures it.
    static CupDesignFigures Measure(const CupDesign& cup, bool turning, int solutionsCap = SOLUTIONS_CAP,
                              SolverLimits limits = {});
    static LevelFigures Measure(const LevelDesign& level, int solutionsCap = SOLUTIONS_CAP,
                                SolverLimits limits = {});

    // One line of figures for a level, e.g.
    // "Level11: cups 3 (Cup.Small 3x6x3, ...); shapes 5; turning needed; fill 0.81 (68 of 84 cells);
    //  pass 22 of 23 items; solutions >=2000; states 5321; draws 4; 12.3 ms".
    static std::string Line(const LevelDesign& level, const LevelFigures& figures);
};

}  // namespace tidora
