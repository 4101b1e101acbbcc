#include "app/CupPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Application.h"
#include "game/cup/CupController.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/grid/ObjectCube.h"
#include "game/level/TidoraLevelInfo.h"
#include "game/modes/TetrisMode.h"
#include "game/ribbon/RibbonItems.h"
#include "gamecore/loading/LevelLoader.h"
#include "platform/camera/Camera.h"
#include "platform/input/FingerInput.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

namespace {

// The finger's pull off the row in one frame: upward, so the ribbon hands the item to the grid.
constexpr Vector2 PULL_UP{8, 10};
// Frames the player waits after an item has landed, and after a cup came on screen (the camera
// moves there meanwhile and the row is laid out).
constexpr uint64_t REST_FRAMES = 20;
constexpr uint64_t NEW_CUP_FRAMES = 90;
// Frames after a scroll of the row with nothing else to wait for.
constexpr uint64_t SCROLL_REST_FRAMES = 4;
// A finger movement the grid counts as fast (its threshold is a squared distance of 10 pixels)
// while the item stays where it is.
constexpr Vector2 FAST_NUDGE{6, 0};
// The longest scroll one gesture makes; the shortest, whose start the row tells from a tap (it
// takes more than 6 pixels sideways), and how far a shorter one is taken past its place instead.
constexpr float MAX_SCROLL_PIXELS = 300;
constexpr float MIN_SCROLL_PIXELS = 8;
constexpr float SCROLL_OVERSHOOT = 20;
// Turns and scrolls one plan step may take before the player gives the plan up.
constexpr int MAX_GESTURES = 12;
// The row moves its items by a finger's scaled movement over this many units (its sensitivity):
// the first guess at the scrolling rate, corrected by what each scroll does.
constexpr float ROW_SENSITIVITY = 100;

// Where the anchor of the item (the origin of its cube offsets) stands on the floor.
FloorCell AnchorOf(const DiscreteTransform& item) {
    const Vector3Int first = item.CurrentCellsPositionIndexes().front();
    const Vector3Int offset = item.ObjectCellsSize().front();
    return {first.x - offset.x, first.z - offset.z};
}

// Anchors from `from` to `to`, a cell along each axis a frame, both included.
std::vector<FloorCell> StraightPath(FloorCell from, FloorCell to) {
    std::vector<FloorCell> path{from};
    while (!(from == to)) {
        from.x += (to.x > from.x) - (to.x < from.x);
        from.z += (to.z > from.z) - (to.z < from.z);
        path.push_back(from);
    }
    return path;
}

float ColumnX(const DiscreteGrid& grid, int column) {
    const DiscreteGrid::DiscreteCell* cell = grid.CellAt({column, 0, 0});
    return cell ? grid.GetTransform().TransformPoint(cell->localPosition).x : 0;
}

}  // namespace

CupPlayer::CupPlayer(Application& application, ScriptedTouchSource& touches)
    : m_application(application), m_touches(touches) {}

TetrisMode* CupPlayer::PlayedMode() const {
    const auto loader = m_application.ProjectContainer().TryResolve<LevelLoader>();
    auto* level = loader ? dynamic_cast<TidoraLevelInfo*>(loader->CurrentLevel()) : nullptr;
    return level ? dynamic_cast<TetrisMode*>(level->CurrentMode()) : nullptr;
}

Vector2 CupPlayer::ScreenOf(const Application& application, const DiscreteTransform& item) {
    const Camera* camera = Camera::Main(const_cast<Application&>(application).Scenes());
    if (camera == nullptr || item.ObjectCubes().empty() || !item.ObjectCubes().front()) {
        return {};
    }
    return camera->WorldToScreenPoint(item.ObjectCubes().front()->GetTransform().Position());
}

int CupPlayer::EntryColumnFor(const DiscreteGrid& grid, const DiscreteTransform& item) {
    // As the grid's entry search: the nearest of column 0 and 1 .. sizeX - width - 2.
    const DiscreteGrid::DiscreteCell* origin = grid.CellAt({0, 0, 0});
    if (origin == nullptr) {
        return -1;
    }
    const Vector3 local = grid.GetTransform().InverseTransformPoint(item.GetTransform().Position());
    int best = 0;
    float bestDistance = (local - origin->localPosition).SqrLength();
    for (int x = 1; x <= grid.GridSize().x - item.ObjectCellBounds().x - 2; ++x) {
        const DiscreteGrid::DiscreteCell* cell = grid.CellAt({x, 0, 0});
        const float distance = cell ? (local - cell->localPosition).SqrLength() : bestDistance;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = x;
        }
    }
    return best;
}

bool CupPlayer::FindLandingCell(const DiscreteGrid& grid, const DiscreteTransform& item, Vector3Int& cell) {
    const std::vector<Vector3Int>& offsets = item.ObjectCellsSize();
    if (offsets.empty()) {
        return false;
    }
    const Vector3Int size = grid.GridSize();
    int lowest = size.y;
    bool found = false;
    for (int x = 0; x < size.x; ++x) {
        for (int z = size.z - 1; z >= 0; --z) {
            // The shape with its first cube over column (x, z), each cube in its own column.
            std::vector<Vector3Int> indexes;
            bool inside = true;
            for (const Vector3Int& offset : offsets) {
                const Vector3Int at{x + offset.x - offsets.front().x, 0, z + offset.z - offsets.front().z};
                inside = inside && at.x >= 0 && at.x < size.x && at.z >= 0 && at.z < size.z;
                indexes.push_back(at);
            }
            if (!inside) {
                continue;
            }
            const int base = grid.GetMinOyCellPositions(indexes, item);
            if (base < 0) {
                continue;
            }
            bool belowRim = true;
            for (const Vector3Int& offset : offsets) {
                belowRim = belowRim && grid.IsCheckOverHeight({0, base + offset.y, 0});
            }
            if (belowRim && base < lowest) {
                lowest = base;
                cell = {x, base + offsets.front().y, z};
                found = true;
            }
        }
    }
    return found;
}

Vector2 CupPlayer::FingerFor(const DiscreteGrid& grid, const DiscreteTransform& item, Vector3Int cell) {
    if (item.CurrentCellsPositionIndexes().empty()) {
        return {};
    }
    const Vector3Int from = item.CurrentCellsPositionIndexes().front();
    const Vector3 shift = Vector3::Scale((cell - from).ToVector3(), grid.GridCellScale());
    Vector3 world = item.GetTransform().Position() + shift + item.TouchOffset();
    world.y = -grid.DragPlane().Distance();  // on the horizontal plane the finger drags on
    const Camera* camera = Camera::Main(const_cast<DiscreteGrid&>(grid).Object().Manager());
    return camera ? camera->WorldToScreenPoint(world) : Vector2{};
}

bool CupPlayer::MakePlan(CupController& cup, DiscreteGrid& grid, const RibbonItems& ribbon) {
    m_plan.clear();
    m_planShapes.clear();
    m_planItems.clear();
    m_planStep = 0;
    m_gestures = 0;
    std::vector<const DiscreteTransform*> items;
    for (const ObjectRef<DiscreteTransform>& item : cup.DiscreteTransforms()) {
        if (item) {
            items.push_back(item.Get());
            if (!item->IsStaticItem()) {
                m_planItems.push_back(item);
            }
        }
    }
    CupPuzzle puzzle = CupPuzzle::FromGrid(grid, items);
    puzzle.allowTurning = ribbon.IsRotationAllow();
    // Every item in if it can be done, else the pass mark.
    SolveResult solved;
    for (const int goal : {cup.FullAmountObjectsCount(), cup.ValueIncompleteFulling()}) {
        puzzle.passMark = goal;
        solved = CupSolver(puzzle).Solve();
        if (solved.status == SolveStatus::Solved) {
            break;
        }
    }
    if (solved.status != SolveStatus::Solved) {
        Log::WarningFormat(
            "Cup player: the solver has no plan for {} (best fill {} of {}{}{}); placing items "
            "where they land lowest",
            cup.Name(), solved.bestFill, puzzle.passMark, solved.error.empty() ? "" : ", ", solved.error);
        return false;
    }
    m_plan = solved.plan;
    m_planShapes = puzzle.items;
    return true;
}

void CupPlayer::AbandonPlan(const char* why) {
    Log::WarningFormat("Cup player: step {} of the plan for {} {}; placing the rest where it lands lowest",
                       m_planStep + 1, m_cup ? m_cup->Name() : std::string("the cup"), why);
    m_planned = false;
}

bool CupPlayer::StartPlanStep(DiscreteGrid& grid, RibbonItems& ribbon) {
    const PlanStep& step = m_plan[m_planStep];
    DiscreteTransform* item = m_planItems[static_cast<size_t>(step.item)].Get();
    if (item == nullptr || item->IsInCup()) {
        AbandonPlan("names an item that is not on the ribbon");
        return false;
    }
    const uint64_t frame = m_application.Loop().FrameCount();
    if (m_scrolling) {
        // What the last scroll did teaches the rate for the next one (a bounce off the row's end
        // teaches nothing).
        m_scrolling = false;
        const float moved = item->GetTransform().Position().x - m_scrollFromX;
        const float rate = m_scrollPixels / moved;
        if (std::isfinite(rate) && rate > m_scrollPixelsPerUnit / 4 && rate < m_scrollPixelsPerUnit * 4) {
            m_scrollPixelsPerUnit = rate;
        }
    }
    const std::vector<Vector3Int> turned =
        PlacementRules::Turned(m_planShapes[static_cast<size_t>(step.item)].offsets, step.rotation);
    if (item->ObjectCellsSize() != turned || EntryColumnFor(grid, *item) != step.entryColumn) {
        if (++m_gestures > MAX_GESTURES) {
            AbandonPlan("cannot be set up on the ribbon");
            return false;
        }
        const Vector2 at = ScreenOf(m_application, *item);
        // A long row leaves items past the screen's edges: those are scrolled into sight before
        // they are tapped.
        const bool inSight =
            at.x > 0 && at.x < static_cast<float>(m_application.GetEngine().GetScreen().Width());
        if (item->ObjectCellsSize() != turned && inSight) {
            // A tap on a row item turns it a quarter.
            m_touches.Tap(at);
            m_restFrame = frame + SCROLL_REST_FRAMES;
            return true;
        }
        if (m_scrollPixelsPerUnit <= 0) {
            const Transform* rowParent =
                ribbon.ParentItems() ? ribbon.ParentItems()->GetTransform().Parent() : nullptr;
            const float scale = rowParent ? std::abs(rowParent->LossyScale().x) : 1;
            m_scrollPixelsPerUnit =
                ROW_SENSITIVITY * m_application.Input().ScalingFactor() / std::max(scale, 1e-3f);
        }
        const float shift = ColumnX(grid, step.entryColumn) - item->GetTransform().Position().x;
        float pixels = std::clamp(shift * m_scrollPixelsPerUnit, -MAX_SCROLL_PIXELS, MAX_SCROLL_PIXELS);
        if (std::abs(pixels) < MIN_SCROLL_PIXELS) {
            // Too short to start a scroll: past the place, and back the next time.
            pixels += pixels < 0 ? -SCROLL_OVERSHOOT : SCROLL_OVERSHOOT;
        }
        // A flick of two equal steps: the first makes the touch a scroll, the second moves the row
        // and leaves the glass with it, so the row stays where it was brought even past the reach
        // it bounces back from while a finger holds it.
        m_touches.Flick(at, at + Vector2{2 * pixels, 0}, 2);
        m_scrolling = true;
        m_scrollFromX = item->GetTransform().Position().x;
        m_scrollPixels = pixels;
        m_restFrame = frame + SCROLL_REST_FRAMES;
        return true;
    }
    const Vector2 at = ScreenOf(m_application, *item);
    m_touches.Press(at).MoveTo(at + PULL_UP).Wait(2);
    m_item = ObjectRef<DiscreteTransform>(item);
    m_step = Step::Lifting;
    return true;
}

void CupPlayer::DragAlongPlan(DiscreteGrid& grid, DiscreteTransform& item) {
    const PlanStep& step = m_plan[m_planStep];
    const FloorCell anchor = AnchorOf(item);
    // Lifted in elsewhere than planned: the straight way to the target may still do.
    const std::vector<FloorCell> path =
        step.path.empty() || !(step.path.front() == anchor) ? StraightPath(anchor, step.target) : step.path;
    const Vector3Int first = item.CurrentCellsPositionIndexes().front();
    const Vector3Int offset = item.ObjectCellsSize().front();
    // Where the finger holds the item now.
    Vector2 last = FingerFor(grid, item, first);
    for (size_t i = 1; i < path.size(); ++i) {
        last = FingerFor(grid, item, {path[i].x + offset.x, first.y, path[i].z + offset.z});
        m_touches.MoveTo(last);
    }
    // The release follows a fast movement, else the grid counts the touch a tap.
    m_touches.MoveTo(last + FAST_NUDGE).Wait(1).Release();
}

void CupPlayer::StartGreedyItem(RibbonItems& ribbon) {
    for (const ObjectRef<DiscreteTransform>& candidate : ribbon.StaticListItemForCup()) {
        if (candidate && !candidate->IsInCup() && !candidate->IsStaticItem()) {
            const Vector2 at = ScreenOf(m_application, *candidate);
            m_touches.Press(at).MoveTo(at + PULL_UP).Wait(2);
            m_item = ObjectRef<DiscreteTransform>(candidate.Get());
            m_step = Step::Lifting;
            return;
        }
    }
}

bool CupPlayer::OnFrame() {
    TetrisMode* mode = PlayedMode();
    CupController* cup = mode ? mode->CurrentCupController() : nullptr;
    RibbonItems* ribbon = mode ? mode->Ribbon() : nullptr;
    DiscreteGrid* grid = cup ? cup->Grid() : nullptr;
    const uint64_t frame = m_application.Loop().FrameCount();
    if (grid == nullptr || ribbon == nullptr) {
        m_step = Step::Idle;
        m_item.Reset();
        return false;
    }
    if (!m_touches.IsIdle()) {
        return true;
    }
    DiscreteTransform* item = m_item.Get();
    switch (m_step) {
        case Step::Lifting: {
            if (item == nullptr || !item->IsInCup() || item->CurrentCellsPositionIndexes().empty()) {
                // The row kept it (or it is gone): the finger lets go and the player starts over.
                m_touches.Release();
                m_step = Step::Idle;
                m_restFrame = frame + REST_FRAMES;
                if (m_planned && ++m_gestures > MAX_GESTURES) {
                    AbandonPlan("was not taken by the grid");
                }
                return true;
            }
            if (m_planned) {
                DragAlongPlan(*grid, *item);
            } else {
                Vector3Int cell;
                if (FindLandingCell(*grid, *item, cell)) {
                    m_touches.DragAlong({FingerFor(*grid, *item, cell)}, 6).Wait(12);
                }
                m_touches.Release();
            }
            m_step = Step::Dragging;
            return true;
        }
        case Step::Dragging:
            if (item != nullptr && item->IsInCup()) {
                ++m_itemsPlaced;
            }
            if (m_planned) {
                if (item == nullptr || !item->IsInCup() ||
                    item->CurrentCellsPositionIndexes() != m_plan[m_planStep].cells) {
                    AbandonPlan("did not land on its planned cells");
                } else if (++m_planStep >= m_plan.size()) {
                    m_planned = false;  // anything left over goes where it lands lowest
                }
                m_gestures = 0;
            }
            m_item.Reset();
            m_step = Step::Idle;
            m_restFrame = frame + REST_FRAMES;
            return true;
        case Step::Idle:
            break;
    }
    if (m_cup.Get() != cup) {
        m_cup = ObjectRef<CupController>(cup);
        m_restFrame = frame + NEW_CUP_FRAMES;
        m_planAsked = false;
        m_planned = false;
        m_scrolling = false;
    }
    if (frame < m_restFrame || mode->IsLeavingCup() || grid->DisableMovingItem || ribbon->DisableMovingItem ||
        ribbon->IsLayoutRunning() || ribbon->IsRotationRunning() || !ribbon->Object().IsActiveInHierarchy()) {
        return true;
    }
    if (!m_planAsked) {
        // Once per cup, before anything of it went in.
        m_planAsked = true;
        m_planned = grid->DiscreteTransforms().empty() && MakePlan(*cup, *grid, *ribbon);
    }
    if (m_planned && StartPlanStep(*grid, *ribbon)) {
        return true;
    }
    StartGreedyItem(*ribbon);
    return true;
}

}  // namespace tidora
