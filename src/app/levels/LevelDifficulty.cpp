/*
 * Measures designs by running the solver on each cup and collecting the results, then sums them
 * over the level and prints them as one line. The level's Measure calls the cup's Measure with the
 * level's own turning setting, and the LevelFigures methods work purely from the stored cup
 * figures, so asking for them never starts another search.
 */
#include "app/levels/LevelDifficulty.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace tidora {

// True for a level without cups, as all_of is on an empty range.
bool LevelFigures::AllSolved() const {
    return std::all_of(cups.begin(), cups.end(), [](const CupDesignFigures& cup) { return cup.solved; });
}

bool LevelFigures::NeedsTurning() const {
    return std::any_of(cups.begin(), cups.end(), [](const CupDesignFigures& cup) { return cup.needsTurning; });
}

int LevelFigures::ItemCells() const {
    int cells = 0;
    for (const CupDesignFigures& cup : cups) {
        cells += cup.itemCells;
    }
    return cells;
}

int LevelFigures::FreeCells() const {
    int cells = 0;
    for (const CupDesignFigures& cup : cups) {
        cells += cup.freeCells;
    }
    return cells;
}

// Pools the cells instead of averaging the cups, so bigger glasses weigh more: 6 of 8 and 6 of 16
// cells give 12 / 24 = 0.50, not the mean 0.56. With no free cells it returns 0 and avoids the
// division.
double LevelFigures::Fill() const {
    const int free = FreeCells();
    return free > 0 ? static_cast<double>(ItemCells()) / free : 0.0;
}

int LevelFigures::PassMark() const {
    int items = 0;
    for (const CupDesignFigures& cup : cups) {
        items += cup.passMark;
    }
    return items;
}

int LevelFigures::Items() const {
    int items = 0;
    for (const CupDesignFigures& cup : cups) {
        items += cup.items;
    }
    return items;
}

SolutionCount LevelFigures::FewestSolutions() const {
    SolutionCount fewest;
    for (size_t c = 0; c < cups.size(); ++c) {
        // The first cup is taken unconditionally, so the default count never competes. The whole
        // SolutionCount is copied, which keeps `complete` with the count it belongs to; on a tie
        // the earlier cup stays.
        if (c == 0 || cups[c].solutions.count < fewest.count) {
            fewest = cups[c].solutions;
        }
    }
    return fewest;
}

size_t LevelFigures::States() const {
    size_t states = 0;
    for (const CupDesignFigures& cup : cups) {
        states += cup.states;
    }
    return states;
}

CupDesignFigures LevelDifficulty::Measure(const CupDesign& cup, bool turning, int solutionsCap,
                                    SolverLimits limits) {
    CupDesignFigures figures;
    figures.glass = cup.glass;
    figures.items = static_cast<int>(cup.items.size());
    figures.itemCells = cup.ItemCells();
    figures.freeCells = cup.FreeInsideCells();
    figures.passMark = cup.PassMarkItems();
    const SolveResult solved = CupSolver(cup.Puzzle(turning), limits).Solve();
    figures.solved = solved.status == SolveStatus::Solved && solved.problems.empty();
    // Covers this first search only; the searches below add nothing to it.
    figures.states = solved.statesVisited;
    if (turning) {
        const SolveResult straight = CupSolver(cup.Puzzle(false), limits).Solve();
        figures.solvedWithoutTurning = straight.status == SolveStatus::Solved;
        // Needing turning takes proof on both sides: solved with it, and shown unsolvable without
        // it. A straight search that ends in any other status leaves both flags false.
        figures.needsTurning = figures.solved && straight.status == SolveStatus::Unsolvable;
    } else {
        figures.solvedWithoutTurning = figures.solved;
    }
    // Counting is a further search over the same puzzle, so it is made only once a solution is
    // known to exist.
    if (figures.solved) {
        figures.solutions = CupSolver(cup.Puzzle(turning), limits).CountSolutions(solutionsCap);
    }
    return figures;
}

LevelFigures LevelDifficulty::Measure(const LevelDesign& level, int solutionsCap, SolverLimits limits) {
    LevelFigures figures;
    std::set<ShapeKind> kinds;
    for (const CupDesign& cup : level.cups) {
        figures.cups.push_back(Measure(cup, level.turning, solutionsCap, limits));
        for (const ItemDesign& item : cup.items) {
            kinds.insert(item.shape);
        }
    }
    // Counts distinct shapes across the whole level, so a shape used in two cups counts once.
    // `draws` and `milliseconds` are not set here and keep their defaults.
    figures.shapeKinds = static_cast<int>(kinds.size());
    return figures;
}

std::string LevelDifficulty::Line(const LevelDesign& level, const LevelFigures& figures) {
    std::string glasses;
    for (const CupDesignFigures& cup : figures.cups) {
        const GlassPart& glass = PartOf(cup.glass);
        char text[96];
        std::snprintf(text, sizeof text, "%s%s %dx%dx%d fill %.2f", glasses.empty() ? "" : ", ",
                      std::string(glass.name).c_str(), glass.gridSize.x, glass.gridSize.y, glass.gridSize.z,
                      cup.Fill());
        glasses += text;
    }
    // The set lists the shapes in the order of the enum, whatever order the items come in, so
    // levels with the same shapes read alike.
    std::set<ShapeKind> kinds;
    for (const CupDesign& cup : level.cups) {
        for (const ItemDesign& item : cup.items) {
            kinds.insert(item.shape);
        }
    }
    std::string shapes;
    for (ShapeKind kind : kinds) {
        shapes += (shapes.empty() ? "" : " ") + std::string(PartOf(kind).name);
    }
    const char* turning = !level.turning           ? "no turning"
                          : figures.NeedsTurning() ? "turning needed"
                                                   : "solvable without turning";
    const SolutionCount fewest = figures.FewestSolutions();
    char line[512];
    // A count that is not complete is printed as a lower bound, so 200 becomes ">=200". The size
    // given to snprintf cuts an overlong line short instead of overrunning the buffer.
    std::snprintf(line, sizeof line,
                  "%s: cups %zu (%s); shapes %d (%s); %s; fill %.2f (%d of %d cells); pass %d of %d items; "
                  "solutions %s%d; states %zu; draws %d; %.1f ms",
                  level.Name().c_str(), figures.cups.size(), glasses.c_str(), figures.shapeKinds,
                  shapes.c_str(), turning, figures.Fill(), figures.ItemCells(), figures.FreeCells(),
                  figures.PassMark(), figures.Items(), fewest.complete ? "" : ">=", fewest.count,
                  figures.States(), figures.draws, figures.milliseconds);
    return line;
}

}  // namespace tidora
