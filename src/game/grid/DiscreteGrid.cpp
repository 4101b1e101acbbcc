/*
 * Tracks which item holds which cell of a box and runs an item's stay in it. Init builds the
 * cells; IsCanStayOnGrid then searches an entry place and leaves it in the last calculated indexes
 * and position, which AddDiscreteTransform uses. After that OnUpdate drags the selected item, and
 * OnDeSelect decides whether the release was a landing, one tap of several or a return. Occupancy
 * lives in the cells and membership in a separate list, so code that takes an item out has to deal
 * with both.
 */
#include "game/grid/DiscreteGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "core/assets/AssetsProvider.h"
#include "game/grid/DiscreteTransform.h"
#include "platform/camera/Camera.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetLoad.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ComponentTypes.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/engine/Engine.h"
#include "platform/input/Finger.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

// To the nearest multiple of 0.01, so that positions that went through different transforms
// compare equal.
float ToHundredths(float value) {
    // For example 0.333 becomes 33.3, rounds to 33 and comes back as 0.33.
    return std::round(value / 0.01f) / 100.0f;
}

bool SameHundredths(Vector3 a, Vector3 b) {
    return math::Approximately(ToHundredths(a.x), ToHundredths(b.x)) &&
           math::Approximately(ToHundredths(a.y), ToHundredths(b.y)) &&
           math::Approximately(ToHundredths(a.z), ToHundredths(b.z));
}

}  // namespace

std::string DiscreteGrid::DiscreteCell::ToString() const {
    std::ostringstream text;
    const DiscreteTransform* item = discreteTransform.Get();
    text << "[DiscreteCell IsStaticCell=" << (IsStaticCell ? "True" : "False")
         << " localPosition=" << localPosition << " XYZindex=" << XYZindex
         << " discreteTransform=" << (item ? item->Name() : std::string("null")) << "]";
    return text.str();
}

void DiscreteGrid::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<DiscreteGrid>("Tidora.Game.Grid.DiscreteGrid", "Tidora.Game")
        .Field("m_gridSize", &DiscreteGrid::m_gridSize)
        .Field("m_gridCellScale", &DiscreteGrid::m_gridCellScale)
        .Field("m_visibleGridAssetKey", &DiscreteGrid::m_visibleGridAssetKey)
        .Field("m_offsetVisibleGrid", &DiscreteGrid::m_offsetVisibleGrid);
    // These point at other objects, so they are registered as references, apart from the plain
    // values above.
    components.Add<DiscreteGrid>(registry)
        .Reference("m_planeTransform", &DiscreteGrid::m_planeTransform)
        .Reference("m_ceilingCup", &DiscreteGrid::m_ceilingCup);
}

int DiscreteGrid::IndexOf(Vector3Int index, Vector3Int size) {
    if (index.x < 0 || index.y < 0 || index.z < 0) {
        return -1;
    }
    // The order must match the loops in CreateCells, because the result indexes that vector. In a
    // grid of size (4, 3, 2), the cell (1, 2, 1) is 1 + 4 * 1 + 8 * 2 = 21 of 0 to 23.
    return index.x + size.x * index.z + size.x * size.z * index.y;
}

void DiscreteGrid::Inject(DependencyContainer& container) {
    // The container is kept by plain pointer because the floor tiles are made later, perhaps after
    // a load; it must still exist then.
    m_container = &container;
    m_assetsProvider = container.TryResolve<AssetsProvider>();
}

// ---- life

void DiscreteGrid::Init(const GridTuning& tuning) {
    m_gameConfig = tuning;
    // The cells come before the floor tiles, since a template that is already there is placed at
    // once from the bottom layer's list.
    CreateCells();
    CreateVisibleGrid();
    // The drag plane is level and passes through the plane node when there is one, otherwise
    // through the grid's own origin.
    const Vector3 planePoint =
        m_planeTransform ? m_planeTransform->GetTransform().Position() : StartPosition();
    m_plane = Plane(Vector3::Up(), planePoint);
    m_currentReturnTabCount = m_gameConfig.requestTabCountToReturn;
    // The handler captures this grid, so the subscription is held in a member and ended in DeInit.
    m_fingerUpSubscription =
        GetEngine().Input().EventFingerUp.Subscribe([this](const Finger&) { OnFingerUp(); });
}

// Lets go of the listed items and stops listening for the finger. The cells are not cleared here;
// the next Init builds them afresh.
void DiscreteGrid::DeInit() {
    for (const ObjectRef<DiscreteTransform>& item : m_discreteTransforms) {
        if (item) {
            item->DeInit();
        }
    }
    m_discreteTransforms.clear();
    m_fingerUpSubscription.Dispose();
}

void DiscreteGrid::CreateCells() {
    if (m_gridSize.x < 1 || m_gridSize.y < 1 || m_gridSize.z < 1) {
        Log::ErrorFormat("The grid {0} has the size {1}; it takes the size (1, 1, 1)", Name(),
                         (std::ostringstream() << m_gridSize).str());
        // The corrected size is stored, so the bounds checks and the index formula agree with the
        // single cell that gets made.
        m_gridSize = {1, 1, 1};
    }
    m_cells.clear();
    m_bottomLayerCells.clear();
    m_cells.reserve(static_cast<size_t>(m_gridSize.x) * m_gridSize.y * m_gridSize.z);
    const Vector3 start = Vector3::Zero();
    for (int y = 0; y < m_gridSize.y; ++y) {
        for (int z = 0; z < m_gridSize.z; ++z) {
            for (int x = 0; x < m_gridSize.x; ++x) {
                DiscreteCell cell;
                cell.XYZindex = {x, y, z};
                // Positions are in the grid's local space, with cell (0, 0, 0) at its origin. At a
                // cell scale of 0.5, the cell (2, 1, 0) lies at (1.0, 0.5, 0).
                cell.localPosition = start + Vector3{static_cast<float>(x) * m_gridCellScale.x,
                                                     static_cast<float>(y) * m_gridCellScale.y,
                                                     static_cast<float>(z) * m_gridCellScale.z};
                m_cells.push_back(cell);
                if (y == 0) {
                    // This is a copy, good for its index and position only: later changes of
                    // occupancy reach m_cells and not this list.
                    m_bottomLayerCells.push_back(cell);
                }
            }
        }
    }
}

void DiscreteGrid::CreateVisibleGrid() {
    // The template is kept after its first load, so a later call places tiles without loading
    // again.
    if (m_referenceVisibleGrid) {
        PlaceVisibleGrid();
        return;
    }
    if (!m_visibleGridAssetKey.IsValid()) {
        return;
    }
    LoadingCups(m_visibleGridAssetKey, [this](std::shared_ptr<const ObjectTemplate> tile) {
        if (tile) {
            m_referenceVisibleGrid = std::move(tile);
            PlaceVisibleGrid();
        }
    });
}

void DiscreteGrid::PlaceVisibleGrid() {
    if (m_container == nullptr) {
        Log::WarningFormat("The grid {0} was not injected; it has no floor tiles", Name());
        return;
    }
    const auto registry = m_container->TryResolve<TypeRegistry>();
    const auto components = m_container->TryResolve<ComponentTypes>();
    const auto assets = m_container->TryResolve<AssetSystem>();
    if (!registry || !components) {
        Log::WarningFormat("The grid {0} finds no content types; it has no floor tiles", Name());
        return;
    }
    const ContentTypes types = assets ? assets->Content() : ContentTypes{*registry, *components};
    for (const DiscreteCell& cell : m_bottomLayerCells) {
        if (SceneObject* tile =
                m_referenceVisibleGrid->Instantiate(types, Manager(), &Object(), *m_container)) {
            // Each tile stands at its cell's local position, shifted by one offset shared by the
            // whole floor.
            tile->GetTransform().SetLocalPosition(cell.localPosition + m_offsetVisibleGrid);
        }
    }
}

void DiscreteGrid::LoadingCups(
    const AssetKey& assetKey,
    std::function<void(std::shared_ptr<const ObjectTemplate>)> eventFinishLoadingCups) {
    // The callback runs only when there is a template to give. With no provider, no load, a failed
    // load or an asset of another kind, a warning is logged and the caller hears nothing.
    std::shared_ptr<AssetLoad> load =
        m_assetsProvider ? m_assetsProvider->LoadByGuid(assetKey.Text()) : nullptr;
    if (!load) {
        Log::WarningFormat("The grid {0} cannot load the template {1}", Name(), assetKey.Text());
        return;
    }
    m_visibleGridLoad = load;
    m_visibleGridWait =
        load->WhenDone([this, callback = std::move(eventFinishLoadingCups)](const AssetLoad& done) {
            const LoadedAsset* result = done.Result();
            if (result == nullptr || !result->objectTemplate) {
                Log::WarningFormat("The grid {0} did not get its template: {1}", Name(), done.Error());
                return;
            }
            callback(result->objectTemplate);
        });
}

// ---- cells

DiscreteGrid::DiscreteCell* DiscreteGrid::MutableCellAt(Vector3Int index) {
    // The bounds test has to come first, because IndexOf lets an index that is too large through.
    // The pointer goes into m_cells and is valid only until CreateCells runs again.
    return IsCanMoveOnCell(index) ? &m_cells[static_cast<size_t>(IndexOf(index, m_gridSize))] : nullptr;
}

const DiscreteGrid::DiscreteCell* DiscreteGrid::CellAt(Vector3Int index) const {
    return IsCanMoveOnCell(index) ? &m_cells[static_cast<size_t>(IndexOf(index, m_gridSize))] : nullptr;
}

// Tells whether a cell exists, not whether it is free; occupancy has to be read from the cell
// itself.
bool DiscreteGrid::IsCanMoveOnCell(Vector3Int cell) const {
    // Cells exist only once Init made them.
    return cell.x >= 0 && cell.x < m_gridSize.x && cell.z >= 0 && cell.z < m_gridSize.z && cell.y >= 0 &&
           cell.y < m_gridSize.y && !m_cells.empty();
}

Vector3 DiscreteGrid::StartPosition() const {
    return GetTransform().Position();
}

// Frees the old cells before marking the new ones, so that cells in both lists end up held: a
// shape going from x 1 and 2 to x 2 and 3 frees 1 and 2, then marks 2 and 3. Either list may be
// null, for an item that only enters or only leaves. Static cells keep their holder.
void DiscreteGrid::ChangePositionIndexes(const std::vector<Vector3Int>* oldIndexes,
                                         const std::vector<Vector3Int>* newIndexes,
                                         DiscreteTransform& discreteTransform) {
    // Cells outside the grid are left alone: the index formula has no upper bound.
    if (oldIndexes != nullptr) {
        for (const Vector3Int& index : *oldIndexes) {
            DiscreteCell* cell = MutableCellAt(index);
            if (cell != nullptr && !cell->IsStaticCell) {
                cell->discreteTransform.Reset();
            }
        }
    }
    if (newIndexes != nullptr) {
        for (const Vector3Int& index : *newIndexes) {
            DiscreteCell* cell = MutableCellAt(index);
            if (cell != nullptr && !cell->IsStaticCell) {
                cell->discreteTransform = ObjectRef<DiscreteTransform>(&discreteTransform);
            }
        }
    }
}

// Finds the lowest layer on which the whole shape is free, or -1 when raising it pushes a cube out
// of the grid. The columns come from the indexes, but the heights come from the item's own
// offsets, matched by position in the list. For a shape two cubes tall over a taken layer 0, base
// 0 fails and base 1 tests layers 1 and 2; in a grid of two layers the answer is -1.
int DiscreteGrid::GetMinOyCellPositions(const std::vector<Vector3Int>& indexes,
                                        const DiscreteTransform& discreteTransform) const {
    const std::vector<Vector3Int>& offsets = discreteTransform.ObjectCellsSize();
    int base = 0;
    bool rescan = true;
    while (rescan) {
        rescan = false;
        for (size_t i = 0; i < indexes.size(); ++i) {
            const int offsetY = i < offsets.size() ? offsets[i].y : 0;
            const Vector3Int cell{indexes[i].x, offsetY + base, indexes[i].z};
            const DiscreteCell* found = CellAt(cell);
            // This also ends the search: the base grows with each blocked try until a cube leaves
            // the top.
            if (found == nullptr) {
                return -1;
            }
            const DiscreteTransform* holder = found->discreteTransform.Get();
            // The item's own cells count as free, so it can be tested while it still holds its
            // present place.
            if (holder != nullptr && holder != &discreteTransform) {
                // Try the next layer up, from the first cube again. (Jumping to above the blocked
                // cell would skip free layers for a cube that stands higher in its shape.)
                base += 1;
                rescan = true;
                break;
            }
        }
    }
    return base;
}

// Cancels the movement on an axis as soon as one cube would cross a side, and leaves the other
// axis alone, so the item slides along a wall. In a grid 4 wide, cubes at x 2 and 3 with a delta
// of (1, 0, 1) give (0, 0, 1) if z has room. The height is not examined here.
Vector3Int DiscreteGrid::CorrectPositionIndexDelta(
    Vector3Int currentDelta, const std::vector<Vector3Int>& currentPositionIndex) const {
    for (const Vector3Int& cell : currentPositionIndex) {
        const Vector3Int next = cell + currentDelta;
        if (next.x < 0 || next.x >= m_gridSize.x) {
            currentDelta.x = 0;
        }
        if (next.z < 0 || next.z >= m_gridSize.z) {
            currentDelta.z = 0;
        }
    }
    return currentDelta;
}

bool DiscreteGrid::IsCheckOverHeight(Vector3Int cellMoveIndex) const {
    // True for layers in the lower half and false above it. The integer division rounds down, so
    // with 7 layers the limit is 3 and layers 0 to 2 pass.
    return cellMoveIndex.y >= 0 && cellMoveIndex.y < m_gridSize.y / 2;
}

bool DiscreteGrid::IsCanReturn() const {
    // The zone is a share of the screen height: 0.2 of 2000 pixels makes 400, and a finger last
    // recorded by OnUpdate at y 400 or less is inside.
    const float returnZone =
        m_gameConfig.screenDownPartToReturn * static_cast<float>(GetEngine().GetScreen().Height());
    return m_lastScreenPosition.y <= returnZone;
}

// ---- entering from the ribbon

bool DiscreteGrid::CalculateMoveToCellPosition(const DiscreteTransform& discreteTransform) {
    const int width = discreteTransform.ObjectCellBounds().x;
    if (width > m_gridSize.x) {
        Log::Error(WIDTH_ERROR);
        return false;
    }
    if (m_cells.empty()) {
        return false;
    }
    // Measuring in grid space lets the grid stand or turn anywhere in the world.
    const Vector3 local = GetTransform().InverseTransformPoint(discreteTransform.GetTransform().Position());
    // Column 0 is the answer to beat and stays when the loop offers no other: 4 columns and a
    // width of 3 give a last candidate of -1. With 6 columns and a width of 2 the loop ends at x
    // 2, although the shape would fit up to x 4.
    int bestX = 0;
    float bestDistance = (local - CellAt({0, 0, 0})->localPosition).SqrLength();
    // The two columns before the last one an item could take are never offered: items enter
    // towards the left and are dragged on from there (the levels are laid out for it).
    for (int x = 1; x <= LastEntryCandidate(width); ++x) {
        const float distance = (local - CellAt({x, 0, 0})->localPosition).SqrLength();
        // On equal distances the column further left wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            bestX = x;
        }
    }
    m_lastCalculatedPosition = GetTransform().TransformPoint(CellAt({bestX, 0, 0})->localPosition);
    m_lastCalculatedIndexes.clear();
    for (const Vector3Int& offset : discreteTransform.ObjectCellsSize()) {
        // The indexes describe the shape on the bottom layer of the front row; whether those cells
        // exist or are free is left to the caller.
        m_lastCalculatedIndexes.push_back(offset + Vector3Int{bestX, 0, 0});
    }
    return true;
}

bool DiscreteGrid::IsCanStayOnGrid(DiscreteTransform& discreteTransform) {
    if (!CalculateMoveToCellPosition(discreteTransform)) {
        return false;
    }
    // The base is used for the test only. The stored indexes stay at the bottom layer, and that is
    // how AddDiscreteTransform passes them on.
    const int base = GetMinOyCellPositions(m_lastCalculatedIndexes, discreteTransform);
    if (base < 0) {
        return false;  // no layer takes it (a shape with no cube at its bottom would pass below)
    }
    return std::all_of(m_lastCalculatedIndexes.begin(), m_lastCalculatedIndexes.end(), [&](Vector3Int index) {
        return IsCanMoveOnCell({index.x, index.y + base, index.z});
    });
}

// Takes in the item that was just accepted by IsCanStayOnGrid: it reads the place that search left
// behind, so no other search may run in between. The item gets its grid, cell size and drag plane
// before it is moved, and the events come last, when it is already listed and selected.
void DiscreteGrid::AddDiscreteTransform(DiscreteTransform& discreteTransform, const Ray& ray) {
    discreteTransform.Init(*this, m_gridCellScale, m_plane);
    m_discreteTransforms.emplace_back(discreteTransform);
    m_selectedTransform = ObjectRef<DiscreteTransform>(&discreteTransform);
    discreteTransform.MoveToMinPoint(m_lastCalculatedIndexes, m_lastCalculatedPosition, true);
    discreteTransform.CalculateOffset(ray);
    discreteTransform.SetIsInCup(true);
    EventRemoveItemFromRibbon.Raise();
    EventItemLifted.Raise(discreteTransform);
}

void DiscreteGrid::AddDiscreteTransform(DiscreteTransform& discreteTransform) {
    ChangePositionIndexes(nullptr, &m_lastCalculatedIndexes, discreteTransform);
}

// Searches all the cells instead of trusting the item's own indexes, so none is left behind.
// Unlike ChangePositionIndexes it does not look at the static mark.
void DiscreteGrid::RemoveDiscreteTransform(const DiscreteTransform& discreteTransform) {
    for (DiscreteCell& cell : m_cells) {
        if (cell.discreteTransform.Get() == &discreteTransform) {
            cell.discreteTransform.Reset();
        }
    }
}

// ---- picking up, dragging, releasing

bool DiscreteGrid::CheckLockedItem(const DiscreteTransform& discreteTransform) const {
    // An item is locked when a different item holds the cell right above one of its cubes; its own
    // cubes stacked on each other do not count. A cube in the top layer ends the check with the
    // item unlocked.
    for (const Vector3Int& cell : discreteTransform.CurrentCellsPositionIndexes()) {
        const Vector3Int above = cell + Vector3Int{0, 1, 0};
        if (above.y >= m_gridSize.y) {
            return false;
        }
        const DiscreteCell* found = CellAt(above);
        const DiscreteTransform* holder = found ? found->discreteTransform.Get() : nullptr;
        if (holder != nullptr && holder != &discreteTransform) {
            return true;
        }
    }
    return false;
}

bool DiscreteGrid::IsSelectedDiscrete(SceneObject& selectTransform, const Ray& ray) {
    if (DisableMovingItem) {
        return false;
    }
    // The verdicts are refreshed first because the lock test below depends on them.
    RecalculateIsOverHeight();
    // The touched object may be a part of an item, so the item is looked for among its parents as
    // well.
    DiscreteTransform* hit = selectTransform.GetComponentInParent<DiscreteTransform>();
    if (hit == nullptr) {
        return false;
    }
    for (const ObjectRef<DiscreteTransform>& entry : m_discreteTransforms) {
        DiscreteTransform* item = entry.Get();
        if (item != hit) {
            continue;
        }
        // An item that sticks out may be picked up even with another on top of it; the others must
        // be uncovered. A refusal leaves the selection as it was.
        if (!item->IsOverHeight() && CheckLockedItem(*item)) {
            continue;
        }
        m_selectedTransform = entry;
        item->CalculateOffset(ray);
        item->SetObjectCubesSelect(true);
        EventItemLifted.Raise(*item);
        return true;
    }
    return false;
}

void DiscreteGrid::OnUpdate(const Finger& finger) {
    const Camera* camera = GetEngine().Cameras().Main();
    if (camera == nullptr) {
        return;
    }
    OnUpdate(finger.ScreenPosition(), finger.ScreenDelta(), finger.GetRay(*camera));
}

void DiscreteGrid::OnUpdate(Vector2 screenPosition, Vector2 screenDelta, const Ray& ray) {
    DiscreteTransform* selected = m_selectedTransform.Get();
    if (selected == nullptr) {
        return;
    }
    // A position of about (0, 0) is taken as no position: the step is dropped and the last
    // recorded one is kept.
    if (math::Approximately(screenPosition.x, 0) && math::Approximately(screenPosition.y, 0)) {
        return;
    }
    // The test is made per frame and the result is kept until release. A movement of (3, 1) has
    // the squared length 10 and is still a tap, while (3, 2) has 13 and makes a drag. A drag also
    // ends the run of taps, so its timer stops.
    if (screenDelta.SqrLength() > SWIPE_SQR_DISTANCE) {
        m_wasSwipe = true;
        TryStopRoutine();
    }
    // Recorded before the item moves, so that IsCanReturn, if asked during the move, judges the
    // present position.
    m_lastScreenPosition = screenPosition;
    selected->OnMove(ray, m_gameConfig.sensitivityMultiple);
}

// Ends the touch. After a drag the tap count starts over; after a tap it goes down, and at zero
// the item goes back. With a count of 2, the first tap leaves 1 and starts the timer, and a second
// one in time reaches 0 and returns the item. EventItemLanded is raised only for an item that
// stays.
void DiscreteGrid::OnDeSelect() {
    DiscreteTransform* selected = m_selectedTransform.Get();
    if (selected == nullptr) {
        return;
    }
    selected->OnDeSelect();
    bool returned = m_isReturningOnRelease;
    if (m_wasSwipe) {
        m_currentReturnTabCount = m_gameConfig.requestTabCountToReturn;
    } else {
        --m_currentReturnTabCount;
        if (m_currentReturnTabCount > 0) {
            // The timer starts again with each tap, so the time allowed runs from the latest tap
            // and not from the first.
            TryStopRoutine();
            m_requestTimerRoutine = StartRoutine(RequestTimerRoutine());
        } else {
            m_currentReturnTabCount = m_gameConfig.requestTabCountToReturn;
            ReturnFromGrid(*selected);
            returned = true;
        }
    }
    m_wasSwipe = false;
    m_selectedTransform.Reset();
    if (!returned) {
        EventItemLanded.Raise(*selected);
    }
}

Routine DiscreteGrid::RequestTimerRoutine() {
    co_await WaitSeconds{m_gameConfig.disableRequestDuration};
    // No further tap came in time, so the next one counts as the first again.
    m_currentReturnTabCount = m_gameConfig.requestTabCountToReturn;
    m_requestTimerRoutine = RoutineHandle();
}

// Stops the timer but leaves the tap count alone: a drag restores it on release, and a tap goes on
// counting from it.
void DiscreteGrid::TryStopRoutine() {
    if (m_requestTimerRoutine) {
        StopRoutine(m_requestTimerRoutine);
    }
    m_requestTimerRoutine = RoutineHandle();
}

bool DiscreteGrid::IsRequestTimerRunning() const {
    return m_requestTimerRoutine.IsRunning();
}

void DiscreteGrid::ReturnFromGrid(DiscreteTransform& discreteTransform) {
    const auto found =
        std::find(m_discreteTransforms.begin(), m_discreteTransforms.end(), &discreteTransform);
    if (found == m_discreteTransforms.end()) {
        return;  // already back on the ribbon: it is returned once
    }
    // The item leaves the list and its cells before the events are raised, so listeners already
    // see the grid without it.
    m_discreteTransforms.erase(found);
    ChangePositionIndexes(&discreteTransform.CurrentCellsPositionIndexes(), nullptr, discreteTransform);
    discreteTransform.OnDeSelect();
    discreteTransform.DeInit();
    EventAmountItemChanged.Raise();
    EventDiscreteObjectReturned.Raise(discreteTransform);
}

// Ends the touch and returns the item, with the flag keeping the release from being reported as a
// landing. The release may itself count as the last tap and return the item; the second call then
// finds it gone and does nothing.
void DiscreteGrid::ReturnAndDeSelectFromGrid(DiscreteTransform& discreteTransform) {
    m_isReturningOnRelease = true;
    OnDeSelect();
    m_isReturningOnRelease = false;
    ReturnFromGrid(discreteTransform);
}

void DiscreteGrid::OnFingerUp() {
    // Runs for any finger lifted, not just one that held an item. The restart widget is shown at
    // exactly one item and hidden at none; with more items neither event is raised.
    EventAmountItemChanged.Raise();
    if (m_discreteTransforms.size() == 1) {
        EventRestartWidgetShowed.Raise();
    } else if (m_discreteTransforms.empty()) {
        EventRestartWidgetHided.Raise();
    }
}

// ---- restart and over height

void DiscreteGrid::OnDiscreteItemsBack() {
    // Empties the grid in one go with a single change event. The items are not told and no return
    // event is raised, so moving them is up to the caller.
    for (const ObjectRef<DiscreteTransform>& item : m_discreteTransforms) {
        if (item) {
            RemoveDiscreteTransform(*item);
        }
    }
    m_discreteTransforms.clear();
    EventAmountItemChanged.Raise();
}

void DiscreteGrid::OnMoveBackOverHeightItems() {
    RecalculateIsOverHeight();
    // The items are collected first because erasing from the list while walking it would break the
    // loop.
    std::vector<DiscreteTransform*> overHeight;
    for (const ObjectRef<DiscreteTransform>& item : m_discreteTransforms) {
        if (item && item->IsOverHeight()) {
            overHeight.push_back(item.Get());
        }
    }
    for (DiscreteTransform* item : overHeight) {
        RemoveDiscreteTransform(*item);
        m_discreteTransforms.erase(std::find(m_discreteTransforms.begin(), m_discreteTransforms.end(), item));
    }
    EventAmountItemChanged.Raise();
}

void DiscreteGrid::RecalculateIsOverHeight() {
    // A copy: an item's verdict listeners may change the list.
    const std::vector<ObjectRef<DiscreteTransform>> items = m_discreteTransforms;
    for (const ObjectRef<DiscreteTransform>& item : items) {
        if (item) {
            item->CheckOverHeightItems();
        }
    }
}

// Repeats the verdict for each item against the ceiling object; a grid without a ceiling keeps the
// verdicts it has.
void DiscreteGrid::DoubleCheckOverHeightItems() {
    SceneObject* ceiling = m_ceilingCup.Get();
    if (ceiling == nullptr) {
        return;
    }
    const std::vector<ObjectRef<DiscreteTransform>> items = m_discreteTransforms;
    for (const ObjectRef<DiscreteTransform>& item : items) {
        if (item) {
            item->CheckOverHeightItems(*ceiling);
        }
    }
}

// ---- searches by code

std::pair<bool, Vector3> DiscreteGrid::CalculateNearestFreePosition(DiscreteTransform& discreteTransform,
                                                                    float maxDistance) {
    if (discreteTransform.ObjectCellBounds().x > m_gridSize.x) {
        Log::Error(WIDTH_ERROR);
        return {false, Vector3::Zero()};
    }
    // Tries each free cell as the shape's origin and keeps the closest one that fits. The item's
    // own cells count as taken here, unlike in GetMinOyCellPositions.
    const Vector3 local = GetTransform().InverseTransformPoint(discreteTransform.GetTransform().Position());
    const std::vector<Vector3Int>& offsets = discreteTransform.ObjectCellsSize();
    int maxX = 0;
    int maxZ = 0;
    for (const Vector3Int& offset : offsets) {
        maxX = std::max(maxX, offset.x);
        maxZ = std::max(maxZ, offset.z);
    }
    float bestDistance = std::numeric_limits<float>::max();
    bool found = false;
    Vector3Int bestIndex;
    Vector3 bestPosition;
    const float maxSqrDistance = maxDistance * maxDistance;
    for (const DiscreteCell& cell : m_cells) {
        if (cell.discreteTransform) {
            continue;
        }
        // A cheap test that spares the cube by cube one: a shape reaching 1 further in x cannot
        // start at x 3 in a grid 4 wide, as 3 + 1 is outside.
        if (cell.XYZindex.x + maxX >= m_gridSize.x || cell.XYZindex.z + maxZ >= m_gridSize.z) {
            continue;
        }
        // A cube above the top layer makes the candidate as unfit as one off the side.
        const bool fits = std::all_of(offsets.begin(), offsets.end(), [&](Vector3Int offset) {
            const DiscreteCell* target = CellAt(cell.XYZindex + offset);
            return target != nullptr && !target->discreteTransform;
        });
        if (!fits) {
            continue;
        }
        const float distance = (local - cell.localPosition).SqrLength();
        // Both sides are squared, which saves the root; a cell at exactly the greatest distance is
        // still accepted.
        if (distance > maxSqrDistance) {
            continue;
        }
        // On a tie the earlier cell stays, which means the lower layer first, then the smaller z,
        // then the smaller x.
        if (distance < bestDistance) {
            bestDistance = distance;
            bestIndex = cell.XYZindex;
            bestPosition = cell.localPosition;
            found = true;
        }
    }
    // The search result is overwritten even when nothing was found, so the returned flag must be
    // checked before AddDiscreteTransform marks these cells.
    m_lastCalculatedIndexes.clear();
    for (const Vector3Int& offset : offsets) {
        m_lastCalculatedIndexes.push_back(offset + bestIndex);
    }
    m_lastCalculatedPosition = GetTransform().TransformPoint(bestPosition);
    return {found, m_lastCalculatedPosition};
}

void DiscreteGrid::SetPositsStaticItems(DiscreteTransform& discreteTransform) {
    SceneObject* cubes = discreteTransform.CubesGroup();
    if (cubes == nullptr) {
        return;
    }
    // Both sides in grid space, so that the grid may stand anywhere in the world.
    for (const SceneObject* cube : cubes->Children()) {
        const Vector3 local = GetTransform().InverseTransformPoint(cube->GetTransform().Position());
        for (DiscreteCell& cell : m_cells) {
            // A cube at 0.998 matches a cell at 1.0, as both round to 1.00. A cube that meets no
            // cell marks nothing, and the cells must have been made by Init beforehand.
            if (SameHundredths(cell.localPosition, local)) {
                cell.discreteTransform = ObjectRef<DiscreteTransform>(&discreteTransform);
                // From here on ChangePositionIndexes leaves the cell alone, so items dragged past
                // cannot take or free it.
                cell.IsStaticCell = true;
            }
        }
    }
}

}  // namespace tidora
