#pragma once

// Decides whether a cup can be filled to its pass mark by the game's own rules, and how.
//
// What a result guarantees:
// - A plan marked solved can be played as it stands: each step turns the item on the ribbon the
//   given number of times, holds it over the given front-row column so that the grid's entry
//   search picks that column, lifts it in and, with the finger still down, drags it one cell per
//   frame along the given path (every anchor on it has a landing layer) and releases it after a
//   fast movement (a release without one counts as a tap towards sending an item back). The item
//   then rests on exactly the given cells, below the rim. After the last step at least the pass
//   mark of items is in the cup and none sticks out.
// - Unsolvable means no such plan exists in which every item goes in once from the ribbon and is
//   never picked up again (the search is exhaustive over those plans); the best fill is then the
//   most items such a plan gets into the cup. Plans that lift placed items out again are not
//   searched, so a cup that needs them is reported unsolvable.
// - Undecided means the search met its state limit first; the best fill found so far comes with it.
// - The same puzzle and limits always give the same plan.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/solver/CellOccupancy.h"
#include "game/solver/CupPuzzle.h"
#include "game/solver/PlacementRules.h"
#include "game/solver/StateMemo.h"

namespace tidora {

// One move of a plan: item `item` of the puzzle, turned `rotation` quarter turns on the ribbon,
// enters at front-row column `entryColumn` and is dragged through `path` (anchors from the entry to
// `target`, one frame each) to land on `cells` (in cube order).
struct PlanStep {
    int item = 0;
    int rotation = 0;
    int entryColumn = 0;
    FloorCell target;
    std::vector<Vector3Int> cells;
    std::vector<FloorCell> path;

    bool operator==(const PlanStep&) const = default;
};

enum class SolveStatus { Solved, Unsolvable, Undecided, Invalid };

enum class ItemProblemKind {
    // Wider than the grid in every orientation the level allows: the grid never takes it.
    WiderThanGrid,
    // No orientation has a placement below the rim even in the empty cup.
    NoRoomInEmptyCup,
};

struct ItemProblem {
    int item = 0;
    ItemProblemKind kind = ItemProblemKind::WiderThanGrid;

    bool operator==(const ItemProblem&) const = default;
};

struct SolveResult {
    SolveStatus status = SolveStatus::Unsolvable;
    // Reaches the pass mark when solved; otherwise the best fill found.
    std::vector<PlanStep> plan;
    int bestFill = 0;
    std::vector<ItemProblem> problems;
    // Why the puzzle could not be searched at all (status Invalid).
    std::string error;
    size_t statesVisited = 0;
};

// Distinct arrangements reaching the pass mark (which kind of item rests on which cells; items of
// the same shape are interchangeable); complete when the search ended below the cap and limit.
struct SolutionCount {
    int count = 0;
    bool complete = false;
};

struct SolverLimits {
    // Search states (cells and items left) examined before a search gives up.
    size_t maxStates = 400000;
};

class CupSolver {
public:
    static constexpr int MAX_ITEMS = 64;

    explicit CupSolver(CupPuzzle puzzle, SolverLimits limits = {});

    SolveResult Solve();
    SolutionCount CountSolutions(int cap);

    const CupPuzzle& Puzzle() const { return m_puzzle; }
    const PlacementRules& Rules() const { return m_rules; }

private:
    struct Shape {
        int rotation = 0;
        std::vector<Vector3Int> offsets;
    };
    struct Item {
        int kind = 0;
        int volume = 0;
        // Every column of the shape is filled from its bottom up: its landings only rise and its
        // reach only shrinks as the cup fills, so once it has no placement it never will.
        bool solidColumns = true;
        std::vector<Shape> shapes;
    };
    struct Node {
        CellOccupancy filled;
        uint64_t remaining = 0;
        int placed = 0;
    };
    struct Move {
        int item = 0;
        int shape = 0;
        FloorCell anchor;
        int base = 0;
        size_t cellStart = 0;
        size_t cellCount = 0;
        int topY = 0;
        int sumY = 0;
        int order = 0;
        int kindMoves = 0;
    };
    struct Step {
        int item = 0;
        int shape = 0;
        FloorCell anchor;
        int base = 0;
    };

    bool Prepare(SolveResult* result);
    Node Root() const;
    std::vector<uint64_t> Key(const Node& node) const;
    // The placements below the rim of the first item left of each kind, most constrained kind
    // first and lowest landing first; their cells go to `cells`. `coverable` gets every free cell
    // below the rim that an item left may still take (all of them when that cannot be bounded).
    std::vector<Move> Moves(const Node& node, std::vector<int>& cells, CellOccupancy* coverable) const;
    // Whether the goal may still be reached: enough items left, enough free cells for the smallest
    // of them and, given the moves, enough cells that some item left can still take.
    bool CanStillReach(const Node& node, const std::vector<Move>* moves,
                       const CellOccupancy* coverable) const;
    // Depth first over the moves, remembering the states known to fail or to reach `m_goal`.
    bool Search(const Node& node);
    bool SearchFor(int goal);
    void CountFrom(const Node& node, std::vector<std::vector<int>>& arrangement,
                   std::set<std::vector<int>>& seen, SolutionCount& count, int cap);
    std::vector<PlanStep> PlanOf(const std::vector<Step>& steps) const;

    CupPuzzle m_puzzle;
    SolverLimits m_limits;
    PlacementRules m_rules;
    bool m_prepared = false;
    bool m_valid = false;
    std::string m_error;
    std::vector<Item> m_items;
    CellOccupancy m_static;
    CellOccupancy m_inside;
    int m_insideCells = 0;

    int m_goal = 0;
    StateMemo m_failed;
    StateMemo m_solved;
    size_t m_visited = 0;
    bool m_aborted = false;
    std::vector<Step> m_path;
    std::vector<Step> m_best;
};

}  // namespace tidora
