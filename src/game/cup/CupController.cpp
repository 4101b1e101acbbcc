/*
 * Follows how full a cup is by listening to its grid and items. Init sets up the grid, counts the
 * movable items, derives the pass mark and subscribes. From then on grid changes lead to
 * CheckFullingProgress, which raises the progress events, and items crossing the rim lead to
 * OnActiveCeilingCup, which shows or hides the rim marker. Both ask IsAnyItemOverHeight: progress
 * waits, and the marker stays, while an item sticks out. Nodes have to be wired before Init, and
 * DeInit drops the listeners.
 */
#include "game/cup/CupController.h"

#include <algorithm>
#include <cmath>

#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/level/GameConfig.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

// The counts, the pass mark and the rim height are not registered, since Init works them out.
void CupController::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<CupController>("Tidora.Game.Cup.CupController", "Tidora.Game")
        .Field("m_percentageToContinue", &CupController::m_percentageToContinue)
        .Field("m_isNeedShowTutorialTurnItem", &CupController::m_isNeedShowTutorialTurnItem);
    components.Add<CupController>(registry)
        .Reference("m_parentItemForCup", &CupController::m_parentItemForCup)
        .Reference("m_ceilingCup", &CupController::m_ceilingCup)
        .Reference("m_ribbonTransform", &CupController::m_ribbonTransform)
        .Reference("m_grid", &CupController::m_grid)
        .Reference("m_targetCupVirtualCamera", &CupController::m_targetCupVirtualCamera)
        .Reference("m_blackoutGlass", &CupController::m_blackoutGlass)
        .Reference("m_heightBar", &CupController::m_heightBar);
}

// Rounds down, so a fraction of an item is never asked for: 75 percent of 7 is 5.25 and gives 5. A
// small cup can get a mark of 0, as 40 percent of 2 does.
int CupController::PassMark(float percent, int movable) {
    return static_cast<int>(std::floor(percent * static_cast<float>(movable) * 0.01f));
}

// Items already collected from an earlier parent are kept, so this belongs before the first call
// of DiscreteTransforms or Init.
void CupController::SetNodes(DiscreteGrid* grid, SceneObject* parentItems, SceneObject* ceiling,
                             SceneObject* ribbon, SceneObject* heightBar, SceneObject* blackoutGlass) {
    m_grid = ObjectRef<DiscreteGrid>(grid);
    m_parentItemForCup = ObjectRef<SceneObject>(parentItems);
    m_ceilingCup = ObjectRef<SceneObject>(ceiling);
    m_ribbonTransform = ObjectRef<SceneObject>(ribbon);
    m_heightBar = ObjectRef<SceneObject>(heightBar);
    m_blackoutGlass = ObjectRef<SceneObject>(blackoutGlass);
}

void CupController::SetVirtualCamera(VirtualCamera* camera) {
    m_targetCupVirtualCamera = ObjectRef<VirtualCamera>(camera);
}

const std::vector<ObjectRef<DiscreteTransform>>& CupController::DiscreteTransforms() {
    // The flag is set only when there is a parent, so a call made before wiring returns an empty
    // list and a later one can still collect. After that the list stays fixed, and items put under
    // the parent later are not added.
    if (!m_isCollected && m_parentItemForCup) {
        m_isCollected = true;
        for (DiscreteTransform* item : m_parentItemForCup->GetComponentsInChildren<DiscreteTransform>(true)) {
            m_discreteTransforms.emplace_back(*item);
        }
    }
    return m_discreteTransforms;
}

void CupController::Init(const GameConfig& gameConfig) {
    DiscreteGrid* grid = m_grid.Get();
    if (grid == nullptr) {
        Log::ErrorFormat("The cup {0} has no grid; it cannot be played", Name());
        return;
    }
    grid->Init(gameConfig.ToGridTuning());
    const auto& items = DiscreteTransforms();
    // Static items are left out, because the player cannot be asked to place them; empty
    // references are skipped too.
    m_fullAmountObjects = static_cast<int>(std::count_if(
        items.begin(), items.end(), [](const auto& item) { return item && !item->IsStaticItem(); }));
    m_valueIncompleteFulling = PassMark(m_percentageToContinue, m_fullAmountObjects);

    // A second Init replaces the listeners instead of doubling them.
    m_amountChangedSubscription = grid->EventAmountItemChanged.Subscribe([this] { CheckFullingProgress(); });
    m_returnedSubscription = grid->EventDiscreteObjectReturned.Subscribe(
        [this](DiscreteTransform& item) { OnDiscreteObjectReturned(item); });
    m_overHeightSubscriptions.clear();
    for (const ObjectRef<DiscreteTransform>& item : items) {
        if (item) {
            m_overHeightSubscriptions.push_back(
                item->EventOverHeightCup.Subscribe([this](bool active) { OnActiveCeilingCup(active); }));
        }
    }

    // This order matters: SetupCeilingCup works out m_heightCeilingCup, and SetupHeightBar puts
    // the bar at that height.
    SetupCeilingCup();
    SetupHeightBar();
    grid->SetCeilingCup(m_ceilingCup.Get());
    DisableBlackoutGlass();
}

void CupController::DeInit() {
    // The two grid listeners go before the grid's DeInit, so an event raised during its shutdown
    // cannot reach CheckFullingProgress.
    m_returnedSubscription.Dispose();
    m_amountChangedSubscription.Dispose();
    if (DiscreteGrid* grid = m_grid.Get()) {
        grid->DeInit();
    }
    for (Disposable& subscription : m_overHeightSubscriptions) {
        subscription.Dispose();
    }
    m_overHeightSubscriptions.clear();
}

void CupController::VirtualCameraController(bool active) {
    if (VirtualCamera* camera = m_targetCupVirtualCamera.Get()) {
        camera->SetEnabled(active);
    }
}

void CupController::ActiveBlackoutGlass() {
    SceneObject* glass = m_blackoutGlass.Get();
    const DiscreteGrid* grid = m_grid.Get();
    if (glass == nullptr || grid == nullptr) {
        return;
    }
    // The panel covers the inside of the cup: its lower half.
    const float height = static_cast<float>(grid->GridSize().y) * 0.5f * grid->GridCellScale().y;
    Transform& transform = glass->GetTransform();
    Vector3 position = transform.LocalPosition();
    // Raising the panel by half its height keeps the lower edge in place for a mesh that is
    // centred and grows both ways. With 8 rows at a cell scale of 0.5 the height is 2 and the lift
    // is 1.
    position.y += height * 0.5f;
    transform.SetLocalPosition(position);
    Vector3 scale = transform.LocalScale();
    scale.y = height;
    transform.SetLocalScale(scale);
    glass->SetActive(true);
}

void CupController::DisableBlackoutGlass() {
    if (SceneObject* glass = m_blackoutGlass.Get()) {
        glass->SetActive(false);
    }
}

bool CupController::IsAnyItemOverHeight() const {
    const DiscreteGrid* grid = m_grid.Get();
    if (grid == nullptr) {
        return false;
    }
    // Asks the items the grid holds, not the list collected from the parent, so an item outside
    // the grid does not count. An empty grid gives false.
    const auto& items = grid->DiscreteTransforms();
    return std::any_of(items.begin(), items.end(),
                       [](const auto& item) { return item && item->IsOverHeight(); });
}

void CupController::OnActiveCeilingCup(bool active) {
    SceneObject* ceiling = m_ceilingCup.Get();
    // A repeated state raises no event. This also ends the chain if the re-check below makes an
    // item report true again, as the marker is active by then.
    if (ceiling == nullptr || ceiling->IsActiveSelf() == active) {
        return;
    }
    // One item coming down is not enough: with two sticking out, the first to come down leaves the
    // marker up and the second hides it.
    if (!active && IsAnyItemOverHeight()) {
        return;
    }
    ceiling->SetActive(active);
    EventOverHeightCup.Raise(active);
    if (active) {
        if (DiscreteGrid* grid = m_grid.Get()) {
            grid->DoubleCheckOverHeightItems();
        }
    }
}

void CupController::CheckFullingProgress() {
    DiscreteGrid* grid = m_grid.Get();
    if (grid == nullptr) {
        return;
    }
    // Brings the items' over-height flags up to date before they are read below; old flags could
    // hold back a valid count or let a wrong one through.
    grid->RecalculateIsOverHeight();
    // Nothing is counted while something sticks out above the rim.
    if (IsAnyItemOverHeight()) {
        return;
    }
    const int count = static_cast<int>(grid->DiscreteTransforms().size());
    // Several events may lead here for one move, so an unchanged count raises nothing. The stored
    // count starts at 0, so a cup that is still empty reports nothing.
    if (count == m_discreteTransformsCount) {
        return;
    }
    // Stored before the events are raised, so a listener that leads back here with the same count
    // stops at the test above.
    m_discreteTransformsCount = count;
    EventFullingChanged.Raise(count, m_fullAmountObjects);
    // The flag makes these two events fire on crossings only. With a mark of 5, counts of 4, 5, 6
    // raise EventFullingIncompleted once, at 5, and going back to 4 raises EventNextWidgetsHided.
    if (count >= m_valueIncompleteFulling) {
        if (!m_isFullingIncompleted) {
            m_isFullingIncompleted = true;
            EventFullingIncompleted.Raise();
        }
    } else if (m_isFullingIncompleted) {
        m_isFullingIncompleted = false;
        EventNextWidgetsHided.Raise();
    }
    // There is no flag here, so the event comes again each time the count returns to full. With a
    // mark of 100 percent it follows EventFullingIncompleted in the same call.
    if (count >= m_fullAmountObjects) {
        EventFullingCompleted.Raise();
    }
}

void CupController::OnDiscreteObjectReturned(DiscreteTransform& /*discreteTransform*/) {
    CheckFullingProgress();
}

void CupController::SetupCeilingCup() {
    SceneObject* ceiling = m_ceilingCup.Get();
    const DiscreteGrid* grid = m_grid.Get();
    if (ceiling == nullptr || grid == nullptr) {
        return;
    }
    // Hidden directly rather than through OnActiveCeilingCup, so set-up raises no
    // EventOverHeightCup.
    ceiling->SetActive(false);
    if (!m_isCeilingAuthoredRead) {
        m_authoredCeilingY = ceiling->GetTransform().LocalPosition().y;
        m_isCeilingAuthoredRead = true;
    }
    // The rim sits between the inside (the lower half of the grid) and the room above it.
    m_heightCeilingCup =
        grid->GridCellScale().y * static_cast<float>(grid->GridSize().y / 2) + m_authoredCeilingY;
    // With 8 rows, a cell scale of 0.5 and an authored y of 0.1, the height is 0.5 * 4 + 0.1 =
    // 2.1. The authored x and z are replaced by 0.
    ceiling->GetTransform().SetLocalPosition({0, m_heightCeilingCup, 0});
}

void CupController::SetupHeightBar() {
    if (SceneObject* bar = m_heightBar.Get()) {
        Vector3 position = bar->GetTransform().LocalPosition();
        position.y = m_heightCeilingCup;
        bar->GetTransform().SetLocalPosition(position);
    }
}

}  // namespace tidora
