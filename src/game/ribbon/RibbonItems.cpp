/*
 * Runs the row of items waiting to go into the cup: lays them out, scrolls them, turns them on a
 * tap and hands them to the grid on an upward pull. Init fills the row and subscribes to the
 * touches and to the grid's returned items; DeInit undoes that. The static list keeps the order
 * fixed at setup, the item list tells who is on the row now, and the layout map holds the places
 * items are heading for. A touch goes through finger down, update and up, and its swipe type
 * decides whether it scrolls, drags on the grid or counts as a tap.
 */
#include "game/ribbon/RibbonItems.h"

#include <algorithm>
#include <cmath>

#include "data/user/User.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/level/GameConfig.h"
#include "platform/camera/Camera.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/input/Finger.h"
#include "platform/log/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

// An unknown curve name falls back to OutQuad, so a mistyped content value still gives a usable
// ease.
Ease EaseNamed(const std::string& name) {
    return EaseFromName(name).value_or(Ease::OutQuad);
}

}  // namespace

// The quoted names are the keys that content is matched against, odd capitals included, so
// renaming a member must leave its string as it is. The two scene nodes go through the component
// table as references, the plain values through the type registry.
void RibbonItems::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<RibbonItems>("Tidora.Game.Ribbon.RibbonItems", "Tidora.Game")
        .Field("m_offsetMoveRibbon", &RibbonItems::m_offsetMoveRibbon)
        .Field("m_moveItemduration", &RibbonItems::m_moveItemduration)
        .Field("m_moveItemCurve", &RibbonItems::m_moveItemCurve)
        .Field("m_rotationItemduration", &RibbonItems::m_rotationItemduration)
        .Field("m_rotationItemCurve", &RibbonItems::m_rotationItemCurve);
    components.Add<RibbonItems>(registry)
        .Reference("m_parentItems", &RibbonItems::m_parentItems)
        .Reference("m_firstPosition", &RibbonItems::m_firstPosition);
}

// Either service may be absent: Config() then falls back to default settings, and Init takes the
// level index as 0.
void RibbonItems::Inject(DependencyContainer& container) {
    m_gameConfig = container.TryResolve<GameConfig>();
    m_user = container.TryResolve<User>();
}

// The defaults are a function static, so the returned reference stays valid after the call.
const GameConfig& RibbonItems::Config() const {
    static const GameConfig DEFAULTS;
    return m_gameConfig ? *m_gameConfig : DEFAULTS;
}

void RibbonItems::SetServices(std::shared_ptr<const GameConfig> gameConfig, std::shared_ptr<User> user) {
    m_gameConfig = std::move(gameConfig);
    m_user = std::move(user);
}

// Both nodes must be set before Init, which otherwise logs an error and shows nothing.
void RibbonItems::SetNodes(SceneObject* parentItems, SceneObject* firstPosition) {
    m_parentItems = ObjectRef<SceneObject>(parentItems);
    m_firstPosition = ObjectRef<SceneObject>(firstPosition);
}

// Applies to moves and turns created afterwards; a tween already running keeps the duration it was
// made with.
void RibbonItems::SetDurations(float moveItemDuration, float rotationItemDuration) {
    m_moveItemduration = moveItemDuration;
    m_rotationItemduration = rotationItemDuration;
}

// ---- life

void RibbonItems::Init(const std::vector<DiscreteTransform*>& itemsForCup, DiscreteGrid& grid,
                       SceneObject& ribbonTransform, bool isTutorRotation) {
    // Checked before anything is changed or subscribed, because the layout code below uses both
    // nodes without testing them.
    if (!m_parentItems || !m_firstPosition) {
        Log::ErrorFormat("The ribbon {0} has no items parent or first place; it shows no items", Name());
        return;
    }
    m_currentGrid = ObjectRef<DiscreteGrid>(&grid);
    m_isTutorialRotation = isTutorRotation;
    // A zero vector means no start has been recorded yet. Later calls keep the first recorded
    // place, so the row slides in from the same spot even if the ribbon node has moved since.
    if (m_startRibbonPosition == Vector3::Zero()) {
        m_startRibbonPosition = ribbonTransform.GetTransform().Position();
    }
    Transform& row = GetTransform();
    row.SetPosition(m_startRibbonPosition);
    // Items are parented and turned while the row has no rotation of its own. The ribbon's
    // rotation is given to the row after the setup and then carries the items with it.
    row.SetLocalRotation(Quaternion::Identity());

    const GameConfig& config = Config();
    // Without a user or loaded data the level counts as the first, index 0.
    const int levelIndex = m_user && m_user->Data() ? m_user->Data()->CurrentLevelIndex.Value() : 0;
    // Turning opens once the level index reaches the configured number. With a setting of 3, index
    // 2 fails (2 < 2) and index 3 passes (2 < 3).
    m_isRotationAllow = config.AllowRotationAfterLevel() - 1 < levelIndex;
    // The scroll code divides by this value, so a configured 0 is replaced by 1.
    m_sensitivity = config.Sensitivity() != 0 ? config.Sensitivity() : 1;
    m_offsetBetweenItems = config.OffsetBetweenItems();

    // The callbacks hold a bare pointer to this object, so the subscriptions are kept in members
    // and disposed in DeInit.
    m_returnedSubscription = grid.EventDiscreteObjectReturned.Subscribe(
        [this](DiscreteTransform& item) { OnDiscreteTransformReturns(item); });

    SetupItemPosition(itemsForCup);

    FingerInput& input = GetEngine().Input();
    m_fingerDownSubscription = input.EventFingerDown.Subscribe([this](const Finger& f) { OnFingerDown(f); });
    m_fingerUpdateSubscription =
        input.EventFingerUpdate.Subscribe([this](const Finger& f) { OnFingerUpdate(f); });
    m_fingerUpSubscription = input.EventFingerUp.Subscribe([this](const Finger& f) { OnFingerUp(f); });

    // The setup has already put the items on their places directly, so dropping the layout
    // sequence it started loses no move. The new sequence carries the row as a whole.
    RestartSequence();
    row.SetLocalRotation(ribbonTransform.GetTransform().LocalRotation());
    // The move works in local space while the target is a world position, hence the conversion.
    // For a row without a parent the two are the same.
    const Transform* rowParent = row.Parent();
    const Vector3 target = ribbonTransform.GetTransform().Position();
    MovingItems(Object(), rowParent ? rowParent->InverseTransformPoint(target) : target);

    m_isTutorialShowed = false;
    DisableMovingItem = false;
}

// Rebuilds the three item collections from scratch. The current grid must be set before this runs,
// because static items are handed straight to it.
void RibbonItems::SetupItemPosition(const std::vector<DiscreteTransform*>& itemsForCup) {
    m_staticListItemForCup.clear();
    m_layoutPositions.clear();
    m_itemsForCup.clear();
    DiscreteGrid* grid = m_currentGrid.Get();
    for (DiscreteTransform* item : itemsForCup) {
        if (item == nullptr) {
            continue;
        }
        if (item->IsStaticItem()) {
            // Fixed decorations are part of the cup, never of the row.
            grid->SetPositsStaticItems(*item);
            grid->ChangePositionIndexes(nullptr, &item->CurrentCellsPositionIndexes(), *item);
            continue;
        }
        m_itemsForCup.emplace_back(*item);
    }
    // The tutorial keeps the order it was given, so that its first item is known beforehand.
    if (!m_isTutorialRotation) {
        // Fisher-Yates on the engine's seeded generator: one seed, one order.
        Random& random = GetEngine().GetRandom();
        for (int i = static_cast<int>(m_itemsForCup.size()) - 1; i > 0; --i) {
            std::swap(m_itemsForCup[static_cast<size_t>(i)],
                      m_itemsForCup[static_cast<size_t>(random.Range(0, i + 1))]);
        }
    }

    // Places advance by half widths, so that the gap between neighbours is the configured offset
    // whatever their sizes. With a first x of 0, an offset of 1 and widths 2 and 4, the first item
    // sits at 0, x moves on to 2, and the second adds its half width and sits at 4.
    const Vector3 first = m_firstPosition->GetTransform().LocalPosition();
    const Vector3 rowEuler = GetTransform().EulerAngles();
    float x = first.x;
    for (size_t i = 0; i < m_itemsForCup.size(); ++i) {
        DiscreteTransform& item = *m_itemsForCup[i];
        // The true argument goes with every reparenting here; the local position is then
        // overwritten, and the rotation is corrected below.
        item.Object().SetParent(m_parentItems.Get(), true);
        const float half = item.ObjectWidth() * 0.5f;
        if (i > 0) {
            x += half;
        }
        const float step = static_cast<float>(i);
        const Vector3 place{x, first.y + step * m_offsetBetweenItems.y,
                            first.z + step * m_offsetBetweenItems.z};
        item.GetTransform().SetLocalPosition(place);
        m_layoutPositions[&item] = place;
        item.RecalculateBounds();
        // Takes the row's world angles off the item's, component by component. The row's own
        // rotation is identity at this point, so these angles come from its ancestors.
        item.GetTransform().SetEulerAngles(item.GetTransform().EulerAngles() - rowEuler);
        // Recorded after the shuffle, so this list fixes the order that every later layout
        // follows.
        m_staticListItemForCup.push_back(m_itemsForCup[i]);
        x += half + m_offsetBetweenItems.x;
    }
    ReCalculatePositionItems();
}

// Ends the level's use of the row: items are destroyed, and the lists, subscriptions and touch
// state go back to empty. The remembered start position is kept for the next Init.
void RibbonItems::DeInit() {
    if (SceneObject* parent = m_parentItems.Get()) {
        for (SceneObject* child : parent->Children()) {
            child->Destroy();
        }
    }
    m_itemsForCup.clear();
    m_returnedSubscription.Dispose();
    m_sequence.Kill();
    m_sequence = Sequence();
    StopListeningTouches();
    m_staticListItemForCup.clear();
    m_layoutPositions.clear();
    m_selectedTransform.Reset();
    // Without this reset a finger held during the teardown would keep the slot, and the next
    // finger down would be ignored.
    m_fingerIndex = FINGER_ID_DEFAULT;
    m_isPushed = false;
    m_swipeType = SwipeType::None;
    // Cancels a tutorial wait still running, which would otherwise raise its event after the row
    // is gone.
    StopAllRoutines();
}

void RibbonItems::StopListeningTouches() {
    m_fingerDownSubscription.Dispose();
    m_fingerUpdateSubscription.Dispose();
    m_fingerUpSubscription.Dispose();
}

// ---- layout

void RibbonItems::RestartSequence() {
    // One sequence serves both the layout and the row's own move, so a restart cuts off whatever
    // was still moving. Callers must add a target for everything that should go on.
    m_sequence.Kill();
    m_sequence = tweens::NewSequence(GetEngine().Tweens());
    m_sequence.SetEase(EaseNamed(m_moveItemCurve));
    // The callback holds an object reference instead of a bare pointer, so a ribbon destroyed
    // before the end is not touched.
    ObjectRef<RibbonItems> self(this);
    m_sequence.OnComplete([self] {
        if (self) {
            self->m_sequence = Sequence();
        }
    });
}

void RibbonItems::MovingItems(SceneObject& node, Vector3 localPosition) {
    // Inserted at time 0, so that moves added to the sequence run side by side and not one after
    // another.
    m_sequence.Insert(0, tweens::LocalMoveTo(node.GetTransform(), localPosition, m_moveItemduration));
}

// Uses the same spacing as the setup but tweens the items to their places. The layout map gets the
// final place at once, so limit checks made while the items are still moving see where they will
// end up.
void RibbonItems::CalculateItemPositionAndMoving(const ItemList& items) {
    RestartSequence();
    const Vector3 first = m_firstPosition->GetTransform().LocalPosition();
    float x = first.x;
    for (size_t i = 0; i < items.size(); ++i) {
        DiscreteTransform& item = *items[i];
        const float half = item.ObjectWidth() * 0.5f;
        if (i > 0) {
            x += half;
        }
        const float step = static_cast<float>(i);
        const Vector3 place{x, first.y + step * m_offsetBetweenItems.y,
                            first.z + step * m_offsetBetweenItems.z};
        m_layoutPositions[&item] = place;
        MovingItems(item.Object(), place);
        x += half + m_offsetBetweenItems.x;
    }
    TryShowRotationTutor(items);
}

// Filters the static list and not the item list, so an item keeps its rank while it is away. With
// A, B and C on the row and B in the cup, A and C close up; when B returns it is second again.
void RibbonItems::ReCalculatePositionItems() {
    ItemList onRow;
    for (const ObjectRef<DiscreteTransform>& item : m_staticListItemForCup) {
        if (item && !item->IsInCup() && !item->IsStaticItem()) {
            onRow.push_back(item);
        }
    }
    CalculateItemPositionAndMoving(onRow);
}

void RibbonItems::TryShowRotationTutor(const ItemList& items) {
    // The hint depends on the front item of the layout alone, and is skipped once it has been
    // shown.
    if (items.empty() || !items.front() || !items.front()->IsCanTurn() || m_isTutorialShowed) {
        return;
    }
    // The object is passed as a parameter because a coroutine copies its parameters into its
    // frame, while captures would die with the temporary lambda at the first wait.
    StartRoutine([](RibbonItems* self) -> Routine {
        co_await WaitSeconds{ROTATION_TUTOR_DELAY};
        self->m_isTutorialShowed = true;
        self->EventTutorialShowed.Raise();
    }(this));
}

// An item that is not in the list gets the list's size, which sorts it behind the known ones.
int RibbonItems::StaticIndexOf(const DiscreteTransform* item) const {
    const auto found = std::find(m_staticListItemForCup.begin(), m_staticListItemForCup.end(), item);
    return static_cast<int>(found - m_staticListItemForCup.begin());
}

// Returned items are appended to the item list, so its order follows their return. Sorting by
// static index restores the visible order, left to right.
RibbonItems::ItemList RibbonItems::RowInOrder() const {
    ItemList row;
    for (const ObjectRef<DiscreteTransform>& item : m_itemsForCup) {
        if (item) {
            row.push_back(item);
        }
    }
    std::stable_sort(row.begin(), row.end(), [this](const auto& a, const auto& b) {
        return StaticIndexOf(a.Get()) < StaticIndexOf(b.Get());
    });
    return row;
}

// Gives the place an item is heading for, or its present position if no layout has placed it.
Vector3 RibbonItems::LayoutPosition(const DiscreteTransform& item) const {
    const auto found = m_layoutPositions.find(&item);
    return found != m_layoutPositions.end() ? found->second : item.GetTransform().LocalPosition();
}

// Returns true when the caller must not scroll: the row is empty, a node is absent, or a bounce
// has just begun. Otherwise the row is within its limits.
bool RibbonItems::IsMoveBackRibbon() {
    const ItemList row = RowInOrder();
    if (row.empty() || !m_firstPosition || !m_parentItems) {
        return true;
    }
    const Transform& parent = m_parentItems->GetTransform();
    const float firstX = m_firstPosition->GetTransform().Position().x;
    const Vector3 lastPlace = LayoutPosition(*row.back());
    // Scrolled too far left. With the first place at 0 and a margin of 1, a last item at -1.5
    // gives 0 > -0.5, and the parent goes to minus that item's local x, which brings the item to
    // where the parent's origin lies at x 0.
    if (firstX > parent.TransformPoint(lastPlace).x + m_offsetMoveRibbon) {
        RecalculateRibbonPosition(-lastPlace.x);
        return true;
    }
    // Scrolled too far right. With the same numbers, a first item at 1.5 gives 0 < 0.5, and the
    // parent goes back to x 0.
    if (firstX < parent.TransformPoint(LayoutPosition(*row.front())).x - m_offsetMoveRibbon) {
        RecalculateRibbonPosition(0);
        return true;
    }
    return false;
}

void RibbonItems::RecalculateRibbonPosition(float extreme) {
    SceneObject* parent = m_parentItems.Get();
    if (parent == nullptr) {
        return;
    }
    // Blocks scrolling and tap turns until the bounce completes, so that the finger and the tween
    // do not both move the parent.
    DisableMovingItem = true;
    Vector3 target = parent->GetTransform().LocalPosition();
    target.x = extreme;
    // Its own tween: the layout sequence may have started already, and a started sequence takes no
    // more moves.
    m_bounceTween.Kill();
    ObjectRef<RibbonItems> self(this);
    m_bounceTween = tweens::LocalMoveTo(parent->GetTransform(), target, BOUNCE_DURATION).OnComplete([self] {
        if (self) {
            self->DisableMovingItem = false;
            self->m_bounceTween = Tween();
        }
    });
}

void RibbonItems::MoveRibbonToCenterScreen() {
    // Ends up as the rightmost item still on the row, since the static list runs from left to
    // right. Items in the cup or over its height do not count.
    const DiscreteTransform* last = nullptr;
    for (const ObjectRef<DiscreteTransform>& item : m_staticListItemForCup) {
        if (item && !item->IsInCup() && !item->IsStaticItem() && !item->IsOverHeight()) {
            last = item.Get();
        }
    }
    if (last == nullptr || !m_firstPosition || !m_parentItems) {
        return;
    }
    const Vector3 lastPlace = LayoutPosition(*last);
    if (m_parentItems->GetTransform().TransformPoint(lastPlace).x <
        m_firstPosition->GetTransform().Position().x) {
        // A layout made this frame has not started: the row's move joins it instead of cutting
        // the items' moves off.
        if (!m_sequence.IsActive() || m_sequence.Elapsed() > 0) {
            RestartSequence();
        }
        // Moves the parent so that the last item comes to the first place; its local y and z are
        // set to 0 as well.
        MovingItems(*m_parentItems, {-lastPlace.x, 0, 0});
    }
}

// ---- items coming back

void RibbonItems::OnDiscreteTransformReturns(DiscreteTransform& discreteTransform) {
    discreteTransform.Object().SetParent(m_parentItems.Get(), true);
    // The flags are cleared before the layout, which leaves out items marked as in the cup.
    discreteTransform.SetIsOverHeight(false);
    discreteTransform.SetIsInCup(false);
    // Guards against a second entry for an item that never left the list.
    if (!IsOnRow(&discreteTransform)) {
        m_itemsForCup.emplace_back(discreteTransform);
    }
    ReCalculatePositionItems();
    discreteTransform.CallEventOverHeightCup(false);
    // Runs after the layout, because the limits are measured on the new places.
    IsMoveBackRibbon();
}

// Brings back the items that stick out over the cup's height. Each item first refreshes its own
// flag, and the second pass then collects those that have it set.
void RibbonItems::MoveBackItems() {
    ItemList back;
    for (const ObjectRef<DiscreteTransform>& item : m_staticListItemForCup) {
        if (item) {
            item->CheckOverHeightItems();
        }
    }
    for (const ObjectRef<DiscreteTransform>& item : m_staticListItemForCup) {
        if (!item || !item->IsOverHeight()) {
            continue;
        }
        item->Object().SetParent(m_parentItems.Get(), true);
        item->SetIsOverHeight(false);
        item->SetIsInCup(false);
        if (!IsOnRow(item.Get())) {
            m_itemsForCup.push_back(item);
        }
        back.push_back(item);
    }
    CalculateItemPositionAndMoving(back);
    // Lays out the whole row again, since the call above placed the returned items as if they were
    // alone.
    ReCalculatePositionItems();
    IsMoveBackRibbon();
}

// Puts every item back on the row in its setup order, whether it was in the cup or not.
void RibbonItems::RestartCup() {
    for (const ObjectRef<DiscreteTransform>& item : m_staticListItemForCup) {
        if (item) {
            item->Object().SetParent(m_parentItems.Get(), true);
            item->SetIsOverHeight(false);
            item->SetIsInCup(false);
        }
    }
    CalculateItemPositionAndMoving(m_staticListItemForCup);
    // Copying the static list restores both membership and order in one step.
    m_itemsForCup = m_staticListItemForCup;
    ReCalculatePositionItems();
    IsMoveBackRibbon();
}

bool RibbonItems::IsOnRow(const DiscreteTransform* item) const {
    return std::find(m_itemsForCup.begin(), m_itemsForCup.end(), item) != m_itemsForCup.end();
}

// The first place in screen coordinates, or a zero vector without a camera or that node.
Vector2 RibbonItems::FirstItemPosition() const {
    const Camera* camera = GetEngine().Cameras().Main();
    if (camera == nullptr || !m_firstPosition) {
        return {};
    }
    return camera->WorldToScreenPoint(m_firstPosition->GetTransform().Position());
}

// ---- touches

void RibbonItems::OnFingerDown(const Finger& finger) {
    // One finger owns the row at a time; others are ignored until it is lifted.
    if (m_fingerIndex != FINGER_ID_DEFAULT) {
        return;
    }
    m_fingerIndex = finger.Index();
    const Camera* camera = GetEngine().Cameras().Main();
    if (camera == nullptr) {
        return;
    }
    const std::optional<RaycastHit> hit = finger.Raycast(*camera);
    if (!hit || hit->object == nullptr) {
        return;  // a touch that starts on nothing is ignored until it is lifted
    }
    // A touch on the ribbon itself selects no item, so its first update turns into a scroll.
    if (hit->object->CompareTag(RIBBON_TAG)) {
        m_isPushed = true;
        return;
    }
    // Colliders sit on the cubes: the item is the nearest one among the node and its ancestors.
    DiscreteTransform* item = hit->object->GetComponentInParent<DiscreteTransform>();
    // An item that has left the row fails this test and falls through to the grid check below.
    if (item != nullptr && IsOnRow(item)) {
        m_selectedTransform = ObjectRef<DiscreteTransform>(item);
        m_isPushed = true;
        return;
    }
    DiscreteGrid* grid = m_currentGrid.Get();
    if (grid != nullptr && grid->IsSelectedDiscrete(*hit->object, finger.GetRay(*camera))) {
        m_swipeType = SwipeType::SelectOnGrid;
        m_isPushed = true;
    }
}

void RibbonItems::OnFingerUpdate(const Finger& finger) {
    // Updates are also dropped during a bounce or a turn, so a held finger resumes its scroll when
    // that ends.
    if (finger.Index() != m_fingerIndex || DisableMovingItem || !m_isPushed) {
        return;
    }
    switch (m_swipeType) {
        case SwipeType::None:
            // This update just decides the gesture; scrolling or dragging starts with the next
            // one.
            SetSwipeType(finger.ScreenDelta(), finger);
            if (m_swipeType == SwipeType::SwipeItems) {
                EventScrollStarted.Raise();
            }
            break;
        case SwipeType::SwipeItems:
            // The limit is tested before each step, so the row can overshoot by one step before
            // the next update sends it back.
            if (!IsMoveBackRibbon()) {
                if (SceneObject* parent = m_parentItems.Get()) {
                    Vector3 position = parent->GetTransform().LocalPosition();
                    // A higher sensitivity value means a slower scroll: a delta of 10 at
                    // sensitivity 2 moves the row by 5.
                    position.x += finger.ScaledDelta().x / m_sensitivity;
                    parent->GetTransform().SetLocalPosition(position);
                }
            }
            break;
        case SwipeType::SelectOnGrid:
            if (DiscreteGrid* grid = m_currentGrid.Get()) {
                grid->OnUpdate(finger);
            }
            break;
    }
}

// Compares the movement of a single update with the thresholds. If neither is passed the type
// stays None, and lifting the finger then counts as a tap.
void RibbonItems::SetSwipeType(Vector2 screenMovement, const Finger& finger) {
    DiscreteTransform* item = m_selectedTransform.Get();
    if (item == nullptr) {
        m_swipeType = SwipeType::SwipeItems;
        return;
    }
    const GameConfig& config = Config();
    if (std::fabs(screenMovement.x) > config.OxSlideToSwipe()) {
        m_swipeType = SwipeType::SwipeItems;
    }
    DiscreteGrid* grid = m_currentGrid.Get();
    const Camera* camera = GetEngine().Cameras().Main();
    // The upward pull wins over the sideways one.
    if (screenMovement.y > config.OySlideToSelect() && grid != nullptr && camera != nullptr &&
        !m_rotationTween.IsActive() && grid->IsCanStayOnGrid(*item)) {
        // Getting here also needs a grid that accepts the item and no turn in progress, so an item
        // is not lifted half rotated.
        m_swipeType = SwipeType::SelectOnGrid;
        const Ray ray = finger.GetRay(*camera);
        item->SetIsInCup(true);
        item->OnSelect(ray);
        const auto onRow = std::find(m_itemsForCup.begin(), m_itemsForCup.end(), item);
        if (onRow != m_itemsForCup.end()) {
            // Leaves the item list but stays in the static one, which lets it return to its old
            // place. The other items do not close up until the next layout.
            m_itemsForCup.erase(onRow);
        }
        item->Object().SetParent(&grid->Object(), true);
        grid->AddDiscreteTransform(*item, ray);
    }
}

void RibbonItems::OnFingerUp(const Finger& finger) {
    if (finger.Index() != m_fingerIndex) {
        return;
    }
    m_fingerIndex = FINGER_ID_DEFAULT;
    m_isPushed = false;
    if (m_swipeType == SwipeType::SelectOnGrid) {
        if (DiscreteGrid* grid = m_currentGrid.Get()) {
            grid->OnDeSelect();
        }
    } else if (m_swipeType == SwipeType::None && m_isRotationAllow && m_selectedTransform &&
               !m_sequence.IsActive() && !DisableMovingItem) {
        // A tap on a row item turns it.
        RotationItem();
        EventItemTurned.Raise();
        // Runs after the turn's cell indexes are computed and reads the widths again. The sequence
        // it starts also holds off the next tap until the row is at rest.
        ReCalculatePositionItems();
        if (m_isTutorialShowed) {
            EventTutorialHided.Raise();
        }
    }
    m_swipeType = SwipeType::None;
    if (DiscreteTransform* item = m_selectedTransform.Get()) {
        item->OnDeSelect();
    }
    m_selectedTransform.Reset();
}

void RibbonItems::RotationItem() {
    DiscreteTransform* item = m_selectedTransform.Get();
    if (item == nullptr) {
        return;
    }
    m_isPushed = true;
    DisableMovingItem = true;
    // The cells are updated at once while the model takes the tween's duration to follow, so the
    // layout after this call works with the turned item.
    item->CalculateIndexesFromRotation({0, 90, 0});
    ObjectRef<RibbonItems> self(this);
    m_rotationTween = tweens::LocalRotateBy(item->GetTransform(), {0, 90, 0}, m_rotationItemduration)
                          .SetEase(EaseNamed(m_rotationItemCurve))
                          .OnComplete([self] {
                              if (self) {
                                  self->m_isPushed = false;
                                  // Lifts the block set above; until then neither scrolling nor
                                  // another tap is accepted.
                                  self->DisableMovingItem = false;
                                  self->m_rotationTween = Tween();
                              }
                          });
}

}  // namespace tidora
