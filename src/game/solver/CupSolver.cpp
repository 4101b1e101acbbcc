/*
 * Decides by depth-first search whether enough items can be placed inside a cup, and can also
 * count the different ways. Prepare checks the puzzle once and builds the items, their turned
 * shapes and the cell masks that the rest reads. Search walks from Root through the placements
 * Moves lists, cuts branches with CanStillReach and remembers settled states; its steps gather in
 * m_path, which PlanOf replays into a plan. Solve and CountSolutions both reset the shared goal,
 * counters and memories before they start, so one solver must not run two of these at a time.
 */
#include "game/solver/CupSolver.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <utility>

namespace tidora {

namespace {

// True when each cube has cubes under it all the way down to layer 0 of the item: an offset at y 2
// needs others at y 1 and y 0 in the same column. Items that fail this are left out of the pruning
// by current placements.
bool HasSolidColumns(const std::vector<Vector3Int>& offsets) {
    for (const Vector3Int& offset : offsets) {
        for (int y = 0; y < offset.y; ++y) {
            const bool below = std::any_of(offsets.begin(), offsets.end(), [&](Vector3Int other) {
                return other.x == offset.x && other.z == offset.z && other.y == y;
            });
            if (!below) {
                return false;
            }
        }
    }
    return true;
}

// The extra word is the mask of remaining items that Key appends: 128 cells take 2 words, so a
// state takes 3.
size_t StateWords(Vector3Int size) {
    return CellOccupancy(size).Words().size() + 1;
}

}  // namespace

// The other members are built from m_puzzle and not from the moved parameter, so m_puzzle has to
// be declared before them: members are initialised in the order of declaration.
CupSolver::CupSolver(CupPuzzle puzzle, SolverLimits limits)
    : m_puzzle(std::move(puzzle)),
      m_limits(limits),
      m_rules(m_puzzle.size),
      m_static(m_puzzle.size),
      m_inside(m_puzzle.size),
      m_failed(StateWords(m_puzzle.size)),
      m_solved(StateWords(m_puzzle.size)) {}

// The checks and tables are made on the first call; later calls repeat the stored verdict and
// error. The rest of the solver relies on what is refused here: the remaining items have to fit a
// 64-bit mask, and an item without cubes would keep the loop over bases in Moves from ending.
bool CupSolver::Prepare(SolveResult* result) {
    if (!m_prepared) {
        m_prepared = true;
        const Vector3Int size = m_puzzle.size;
        if (size.x < 1 || size.y < 1 || size.z < 1) {
            m_error = "the grid has no cells";
        } else if (m_puzzle.items.size() > static_cast<size_t>(MAX_ITEMS)) {
            m_error = "more than 64 movable items";
        } else {
            for (size_t i = 0; i < m_puzzle.items.size() && m_error.empty(); ++i) {
                if (m_puzzle.items[i].offsets.empty()) {
                    m_error = "item " + std::to_string(i) + " has no cubes";
                }
            }
        }
        m_valid = m_error.empty();
        if (m_valid) {
            // Static cells outside the grid are dropped by Fill without an error.
            for (const Vector3Int& cell : m_puzzle.staticCells) {
                m_static.Fill(cell);
            }
            for (int index = 0; index < size.x * size.y * size.z; ++index) {
                if (m_rules.IsInside(m_inside.CellAt(index))) {
                    m_inside.Fill(index);
                    m_insideCells += m_static.IsFilled(index) ? 0 : 1;
                }
            }
            for (size_t i = 0; i < m_puzzle.items.size(); ++i) {
                const std::vector<Vector3Int>& offsets = m_puzzle.items[i].offsets;
                Item item;
                item.volume = static_cast<int>(offsets.size());
                item.solidColumns = HasSolidColumns(offsets);
                item.kind = static_cast<int>(i);
                // The kind is the index of the first item with the same offset list, so shapes A,
                // B, A get kinds 0, 1, 0. The lists are compared in order: the same cubes listed
                // differently make another kind.
                for (size_t earlier = 0; earlier < i; ++earlier) {
                    if (m_puzzle.items[earlier].offsets == offsets) {
                        item.kind = m_items[earlier].kind;
                        break;
                    }
                }
                const int turns = m_puzzle.allowTurning ? 4 : 1;
                for (int rotation = 0; rotation < turns; ++rotation) {
                    // A turn that gives an offset list already kept adds nothing but repeated
                    // work. The rotation is stored with the shape because its index no longer
                    // tells the turn once one has been skipped.
                    std::vector<Vector3Int> turned = PlacementRules::Turned(offsets, rotation);
                    const bool repeated =
                        std::any_of(item.shapes.begin(), item.shapes.end(),
                                    [&](const Shape& shape) { return shape.offsets == turned; });
                    if (!repeated) {
                        item.shapes.push_back({rotation, std::move(turned)});
                    }
                }
                m_items.push_back(std::move(item));
            }
        }
    }
    if (result != nullptr) {
        result->error = m_error;
        if (!m_valid) {
            result->status = SolveStatus::Invalid;
        }
    }
    return m_valid;
}

// Bit i of the mask stands for item i, so three items start as binary 111. The static cells count
// as filled from the start.
CupSolver::Node CupSolver::Root() const {
    Node root{m_static, 0, 0};
    for (size_t i = 0; i < m_items.size(); ++i) {
        root.remaining |= uint64_t{1} << i;
    }
    return root;
}

// The number of placed items is left out because it follows from the mask: each placement clears
// one bit. The goal is not in the key either, so remembered verdicts hold for a single goal.
std::vector<uint64_t> CupSolver::Key(const Node& node) const {
    std::vector<uint64_t> key = node.filled.Words();
    key.push_back(node.remaining);
    return key;
}

// Lists the distinct placements that lie wholly inside the cup for the items left, most
// constrained kind first. The cell indices of all moves share the one buffer `cells`, and each
// move keeps a start and a count; positions are used since the buffer may be reallocated as it
// grows. When `coverable` is given, it gathers the cells that the items left could still take.
std::vector<CupSolver::Move> CupSolver::Moves(const Node& node, std::vector<int>& cells,
                                              CellOccupancy* coverable) const {
    std::vector<Move> moves;
    bool bounded = true;
    std::vector<PlacementRules::Reach> reach;
    std::vector<int> kindsDone;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        if (!(node.remaining >> i & 1u) ||
            std::find(kindsDone.begin(), kindsDone.end(), item.kind) != kindsDone.end()) {
            continue;
        }
        // Items of one shape are interchangeable: only the first one left is tried.
        kindsDone.push_back(item.kind);
        // One item left without solid columns is enough to give up the narrower bound, as its
        // later placements are not bounded by the current ones.
        bounded = bounded && item.solidColumns;
        const size_t firstMove = moves.size();
        for (size_t s = 0; s < item.shapes.size(); ++s) {
            const std::vector<Vector3Int>& offsets = item.shapes[s].offsets;
            m_rules.Reachable(offsets, node.filled, reach);
            if (coverable != nullptr && item.solidColumns) {
                // Later this shape lands on the same anchors or fewer, never lower, and only on
                // cells that are free now.
                for (const PlacementRules::Reach& at : reach) {
                    // Tries the shape at its resting height and at each one above, until a cube
                    // leaves the inside. A blocked height is passed over and does not end the
                    // loop, since a higher one may be free.
                    for (int base = at.base;; ++base) {
                        bool inside = true;
                        bool free = true;
                        for (const Vector3Int& offset : offsets) {
                            const Vector3Int cell{at.anchor.x + offset.x, offset.y + base,
                                                  at.anchor.z + offset.z};
                            inside = inside && m_rules.IsInside(cell);
                            free = free && inside && !node.filled.IsFilled(cell);
                        }
                        if (!inside) {
                            break;
                        }
                        if (free) {
                            for (const Vector3Int& offset : offsets) {
                                coverable->Fill(
                                    {at.anchor.x + offset.x, offset.y + base, at.anchor.z + offset.z});
                            }
                        }
                    }
                }
            }
            for (const PlacementRules::Reach& at : reach) {
                Move move;
                move.item = static_cast<int>(i);
                move.shape = static_cast<int>(s);
                move.anchor = at.anchor;
                move.base = at.base;
                move.cellStart = cells.size();
                bool inside = true;
                for (const Vector3Int& offset : offsets) {
                    const Vector3Int cell{at.anchor.x + offset.x, offset.y + at.base, at.anchor.z + offset.z};
                    if (!m_rules.IsInside(cell)) {
                        inside = false;
                        break;
                    }
                    cells.push_back(node.filled.IndexOf(cell));
                    move.topY = std::max(move.topY, cell.y);
                    move.sumY += cell.y;
                }
                // Takes back the cells pushed before the cube that stuck out, so that the next
                // move's range starts clean.
                if (!inside) {
                    cells.resize(move.cellStart);
                    continue;
                }
                move.cellCount = cells.size() - move.cellStart;
                // Sorted cells make two placements comparable as sets, whatever order their cubes
                // were listed in.
                std::sort(cells.begin() + static_cast<std::ptrdiff_t>(move.cellStart), cells.end());
                // The order of discovery settles ties in the sorts below: std::sort does not keep
                // equal elements in place, and without it the kept duplicate and the resulting
                // plan could vary.
                move.order = static_cast<int>(moves.size());
                moves.push_back(move);
            }
        }
        // Turned shapes and different drags often land on the same cells: keep the first.
        const auto sameCells = [&](const Move& a, const Move& b) {
            return std::equal(cells.begin() + static_cast<std::ptrdiff_t>(a.cellStart),
                              cells.begin() + static_cast<std::ptrdiff_t>(a.cellStart + a.cellCount),
                              cells.begin() + static_cast<std::ptrdiff_t>(b.cellStart),
                              cells.begin() + static_cast<std::ptrdiff_t>(b.cellStart + b.cellCount));
        };
        const auto cellsBefore = [&](const Move& a, const Move& b) {
            return std::lexicographical_compare(
                cells.begin() + static_cast<std::ptrdiff_t>(a.cellStart),
                cells.begin() + static_cast<std::ptrdiff_t>(a.cellStart + a.cellCount),
                cells.begin() + static_cast<std::ptrdiff_t>(b.cellStart),
                cells.begin() + static_cast<std::ptrdiff_t>(b.cellStart + b.cellCount));
        };
        const auto lessCells = [&](const Move& a, const Move& b) {
            if (cellsBefore(a, b) || cellsBefore(b, a)) {
                return cellsBefore(a, b);
            }
            return a.order < b.order;
        };
        const auto begin = moves.begin() + static_cast<std::ptrdiff_t>(firstMove);
        std::sort(begin, moves.end(), lessCells);
        // Duplicates stand side by side after the sort, as std::unique requires. Their cells stay
        // in the buffer, because removing them would shift the ranges of the other moves.
        moves.erase(std::unique(begin, moves.end(), sameCells), moves.end());
        const int kindMoves = static_cast<int>(moves.size() - firstMove);
        for (auto move = begin; move != moves.end(); ++move) {
            move->kindMoves = kindMoves;
        }
    }
    // With an unbounded item among those left, any inside cell may still be covered, so the mask
    // falls back to the whole inside.
    if (coverable != nullptr && !bounded) {
        *coverable = m_inside;
    }
    // The kind with the fewest placements goes first: one with 2 is tried before one with 9, which
    // keeps the tree narrow near its root. Within an item, lower placements come before higher
    // ones.
    std::sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
        if (a.kindMoves != b.kindMoves) {
            return a.kindMoves < b.kindMoves;
        }
        if (a.item != b.item) {
            return a.item < b.item;
        }
        if (a.topY != b.topY) {
            return a.topY < b.topY;
        }
        if (a.sumY != b.sumY) {
            return a.sumY < b.sumY;
        }
        return a.order < b.order;
    });
    return moves;
}

// A test that can rule a state out but not prove it good: false means the goal is out of reach,
// true means only that the counts allow it. Search calls it first without moves, which is cheap,
// and again with the moves and the coverable cells for a tighter answer.
bool CupSolver::CanStillReach(const Node& node, const std::vector<Move>* moves,
                              const CellOccupancy* coverable) const {
    const int need = m_goal - node.placed;
    // The items that may still go in: without the moves, all left; with them, those that have a
    // placement now and those whose placements may yet appear.
    std::vector<int> volumes;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!(node.remaining >> i & 1u)) {
            continue;
        }
        // Moves lists a single item of each kind, so the match is by kind; by item index, the
        // other copies would be taken for unplaceable. Items without solid columns stay in even
        // with no move now.
        if (moves != nullptr && m_items[i].solidColumns) {
            const int kind = m_items[i].kind;
            const bool placeable = std::any_of(moves->begin(), moves->end(), [&](const Move& move) {
                return m_items[static_cast<size_t>(move.item)].kind == kind;
            });
            if (!placeable) {
                continue;
            }
        }
        volumes.push_back(m_items[i].volume);
    }
    // Besides settling the case, this keeps begin() + need within the vector below.
    if (static_cast<int>(volumes.size()) < need) {
        return false;
    }
    size_t freeInside = 0;
    const std::vector<uint64_t>& filled = node.filled.Words();
    const std::vector<uint64_t>& inside = m_inside.Words();
    for (size_t w = 0; w < inside.size(); ++w) {
        // Counts free cells a word at a time; without a coverable mask all ones are used, which
        // leaves every free inside cell in.
        const uint64_t usable = inside[w] & ~filled[w] & (coverable ? coverable->Words()[w] : ~uint64_t{0});
        freeInside += static_cast<size_t>(std::popcount(usable));
    }
    std::sort(volumes.begin(), volumes.end());
    // The smallest items give the least room the goal can need: with volumes 3, 5, 4 and two to
    // place that is 3 + 4 = 7, so 6 free cells rule it out.
    const int smallest = std::accumulate(volumes.begin(), volumes.begin() + need, 0);
    return static_cast<size_t>(smallest) <= freeInside;
}

// On failure m_path is left as it was found; on success the steps stay in it. A hit in m_solved
// returns true without adding the remaining steps, so a plan may be read from m_path only after a
// search that began with empty memories. False after an abort means that the search gave up, not
// that the state is hopeless.
bool CupSolver::Search(const Node& node) {
    if (node.placed >= m_goal) {
        return true;
    }
    if (m_aborted) {
        return false;
    }
    const std::vector<uint64_t> key = Key(node);
    if (m_solved.Contains(key.data())) {
        return true;
    }
    if (m_failed.Contains(key.data())) {
        return false;
    }
    // States answered from memory cost nothing here; the limit counts those that have to be
    // examined.
    if (++m_visited > m_limits.maxStates) {
        m_aborted = true;
        return false;
    }
    if (!CanStillReach(node, nullptr, nullptr)) {
        m_failed.Insert(key.data());
        return false;
    }
    std::vector<int> cells;
    CellOccupancy coverable(m_puzzle.size);
    const std::vector<Move> moves = Moves(node, cells, &coverable);
    if (!CanStillReach(node, &moves, &coverable)) {
        m_failed.Insert(key.data());
        return false;
    }
    for (const Move& move : moves) {
        Node child{node.filled, node.remaining & ~(uint64_t{1} << move.item), node.placed + 1};
        for (size_t c = 0; c < move.cellCount; ++c) {
            child.filled.Fill(cells[move.cellStart + c]);
        }
        m_path.push_back({move.item, move.shape, move.anchor, move.base});
        // Only a longer path replaces the best one, so the first of equal depth is kept. It is
        // what Solve can still offer when the limit cuts a search short.
        if (static_cast<int>(m_path.size()) > static_cast<int>(m_best.size())) {
            m_best = m_path;
        }
        if (Search(child)) {
            m_solved.Insert(key.data());
            return true;
        }
        m_path.pop_back();
        if (m_aborted) {
            return false;
        }
    }
    // Reached only when every move has failed with no abort. A state that was cut short returns
    // earlier and is not remembered as failed.
    m_failed.Insert(key.data());
    return false;
}

// Replays the steps on the static cells to recover how each item is dragged in, which a step does
// not store. The order matters: each path is worked out against the items placed before it, and
// the item's own cells are filled only afterwards.
std::vector<PlanStep> CupSolver::PlanOf(const std::vector<Step>& steps) const {
    std::vector<PlanStep> plan;
    CellOccupancy filled = m_static;
    std::vector<PlacementRules::Reach> reach;
    for (const Step& step : steps) {
        const Shape& shape = m_items[static_cast<size_t>(step.item)].shapes[static_cast<size_t>(step.shape)];
        m_rules.Reachable(shape.offsets, filled, reach);
        const auto at = std::find_if(reach.begin(), reach.end(),
                                     [&](const PlacementRules::Reach& r) { return r.anchor == step.anchor; });
        PlanStep planned;
        planned.item = step.item;
        planned.rotation = shape.rotation;
        planned.target = step.anchor;
        planned.cells = m_rules.CellsAt(shape.offsets, step.anchor, step.base);
        // When the anchor is not among the reachable ones, the step keeps its cells but has the
        // default entry column and path.
        if (at != reach.end()) {
            planned.entryColumn = at->entryColumn;
            planned.path = PlacementRules::PathTo(reach, static_cast<int>(at - reach.begin()));
        }
        for (const Vector3Int& cell : planned.cells) {
            filled.Fill(cell);
        }
        plan.push_back(std::move(planned));
    }
    return plan;
}

// m_visited, m_aborted and m_best are left alone, so the state limit and the best fill span all
// goals of one Solve.
bool CupSolver::SearchFor(int goal) {
    // A fresh memory for each goal, so that a plan never starts from a remembered verdict.
    m_goal = goal;
    m_failed = StateMemo(StateWords(m_puzzle.size));
    m_solved = StateMemo(StateWords(m_puzzle.size));
    m_path.clear();
    return Search(Root());
}

// Looks first at each item alone in the empty cup, then searches for the pass mark. The problems
// found are reported but do not stop the search, since the mark may be reached without those
// items.
SolveResult CupSolver::Solve() {
    SolveResult result;
    if (!Prepare(&result)) {
        return result;
    }
    const CellOccupancy empty = m_static;
    std::vector<PlacementRules::Reach> reach;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        // One turn that fits is enough: in a grid 4 wide, a shape 5 wide passes when an allowed
        // turn makes it 2 wide.
        const bool fitsWidth = std::any_of(item.shapes.begin(), item.shapes.end(), [&](const Shape& shape) {
            return PlacementRules::Bounds(shape.offsets).x <= m_puzzle.size.x;
        });
        if (!fitsWidth) {
            result.problems.push_back({static_cast<int>(i), ItemProblemKind::WiderThanGrid});
            continue;
        }
        bool room = false;
        // The item passes when some turn has at least one reachable placement with all its cubes
        // inside.
        for (const Shape& shape : item.shapes) {
            m_rules.Reachable(shape.offsets, empty, reach);
            for (const PlacementRules::Reach& at : reach) {
                const std::vector<Vector3Int> cells = m_rules.CellsAt(shape.offsets, at.anchor, at.base);
                room = room || std::all_of(cells.begin(), cells.end(),
                                           [&](Vector3Int cell) { return m_rules.IsInside(cell); });
            }
        }
        if (!room) {
            result.problems.push_back({static_cast<int>(i), ItemProblemKind::NoRoomInEmptyCup});
        }
    }

    m_visited = 0;
    m_aborted = false;
    m_best.clear();
    // A pass mark of zero is met at the root, which gives Solved with an empty plan.
    if (SearchFor(m_puzzle.passMark)) {
        result.status = SolveStatus::Solved;
        result.plan = PlanOf(m_path);
    } else {
        // The best fill: the largest count a plan reaches, tried upwards so that only the last
        // search has to exhaust the moves.
        std::vector<Step> best;
        // With a pass mark of 5 and room for 2, goals 1 and 2 succeed, goal 3 fails and the plan
        // of 2 stays. The pass mark itself is left out because it has just been tried, and an
        // abort there skips the loop.
        for (int goal = 1; goal < m_puzzle.passMark && !m_aborted && SearchFor(goal); ++goal) {
            best = m_path;
        }
        if (m_best.size() > best.size()) {
            best = m_best;  // a deeper fill met on the way, when a search gave up early
        }
        // Unsolvable is claimed only when none of the searches ran into the state limit.
        result.status = m_aborted ? SolveStatus::Undecided : SolveStatus::Unsolvable;
        result.plan = PlanOf(best);
    }
    result.statesVisited = m_visited;
    result.bestFill = static_cast<int>(result.plan.size());
    return result;
}

// Walks the placements that can still lead to the goal and counts each finished arrangement once,
// whatever order its items went in. An arrangement is a sorted list of entries, each a kind
// followed by its cells, so swapping two items of one kind gives nothing new.
void CupSolver::CountFrom(const Node& node, std::vector<std::vector<int>>& arrangement,
                          std::set<std::vector<int>>& seen, SolutionCount& count, int cap) {
    if (m_aborted || count.count >= cap) {
        return;
    }
    if (node.placed >= m_goal) {
        ++count.count;
        return;
    }
    const size_t pathSize = m_path.size();
    const bool reachable = Search(node);
    // A successful search leaves its steps in m_path; they are cut off because only the verdict is
    // wanted here.
    m_path.resize(pathSize);
    if (!reachable) {
        return;
    }
    std::vector<int> cells;
    for (const Move& move : Moves(node, cells, nullptr)) {
        std::vector<int> entry{m_items[static_cast<size_t>(move.item)].kind};
        entry.insert(entry.end(), cells.begin() + static_cast<std::ptrdiff_t>(move.cellStart),
                     cells.begin() + static_cast<std::ptrdiff_t>(move.cellStart + move.cellCount));
        std::vector<std::vector<int>> next = arrangement;
        // Inserting in sorted position makes A then B the same list as B then A.
        next.insert(std::upper_bound(next.begin(), next.end(), entry), entry);
        std::vector<int> key;
        for (const std::vector<int>& part : next) {
            // The length in front of each part keeps the flat key unambiguous: parts (1, 2), (3)
            // give 2 1 2 1 3, while (1), (2, 3) give 1 1 2 2 3.
            key.push_back(static_cast<int>(part.size()));
            key.insert(key.end(), part.begin(), part.end());
        }
        // Partial arrangements are recorded as well, so a set of placements reached again in
        // another order is not walked twice.
        if (!seen.insert(std::move(key)).second) {
            continue;
        }
        // The set of arrangements obeys the state limit on its own, apart from the states Search
        // counts.
        if (seen.size() > m_limits.maxStates) {
            m_aborted = true;
            return;
        }
        Node child{node.filled, node.remaining & ~(uint64_t{1} << move.item), node.placed + 1};
        for (size_t c = 0; c < move.cellCount; ++c) {
            child.filled.Fill(cells[move.cellStart + c]);
        }
        CountFrom(child, next, seen, count, cap);
        if (m_aborted || count.count >= cap) {
            return;
        }
    }
}

// Counts arrangements of as many items as the pass mark asks for, not of all items. The count is
// complete only when it stays below the cap: with a cap of 5 and exactly 5 solutions, complete is
// false.
SolutionCount CupSolver::CountSolutions(int cap) {
    SolutionCount count;
    if (!Prepare(nullptr) || cap <= 0) {
        return count;
    }
    m_aborted = false;
    m_visited = 0;
    m_goal = m_puzzle.passMark;
    // The memories are emptied once and then shared by all searches of the count, which is sound
    // because the goal stays the same throughout.
    m_failed = StateMemo(StateWords(m_puzzle.size));
    m_solved = StateMemo(StateWords(m_puzzle.size));
    m_path.clear();
    std::vector<std::vector<int>> arrangement;
    std::set<std::vector<int>> seen;
    CountFrom(Root(), arrangement, seen, count, cap);
    count.complete = !m_aborted && count.count < cap;
    return count;
}

}  // namespace tidora
