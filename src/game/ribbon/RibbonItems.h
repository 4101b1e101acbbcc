#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace tidora {

class ComponentTypes;
class DependencyContainer;
class DiscreteGrid;
class DiscreteTransform;
class Finger;
class GameConfig;
class TypeRegistry;
class User;

// The row of a cup's movable items under the cup. The player scrolls it sideways, taps an item to
// turn it by 90° (from the level where turning is allowed), and pulls an item upward to lift it
// into the cup's grid, where the same touch goes on dragging it cell by cell. Items the grid sends
// back join the row again; the row bounces back when it is scrolled out of reach.
class RibbonItems : public Component {
public:
    static constexpr int FINGER_ID_DEFAULT = -5;
    // The collider tag of the row's touch surface: a touch there may scroll.
    static constexpr const char* RIBBON_TAG = "ribbon";
    static constexpr float BOUNCE_DURATION = 0.5f;
    static constexpr float ROTATION_TUTOR_DELAY = 3;

    enum class SwipeType { None = 0, SwipeItems = 1, SelectOnGrid = 2 };

    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    // The rotate hint should appear / disappear.
    Event<> EventTutorialShowed;
    Event<> EventTutorialHided;
    // For reports: a tap turned an item on the row; a finger started scrolling the row.
    Event<> EventItemTurned;
    Event<> EventScrollStarted;

    void Inject(DependencyContainer& container);
    void SetServices(std::shared_ptr<const GameConfig> gameConfig, std::shared_ptr<User> user);
    // The injected tuning, or the defaults when there is none.
    const GameConfig& Config() const;

    void Init(const std::vector<DiscreteTransform*>& itemsForCup, DiscreteGrid& grid,
              SceneObject& ribbonTransform, bool isTutorRotation);
    void DeInit();
    void ReCalculatePositionItems();
    void MoveRibbonToCenterScreen();
    void MoveBackItems();
    void RestartCup();
    void OnDiscreteTransformReturns(DiscreteTransform& discreteTransform);
    // Bounces the row back when it was scrolled out of reach; true when it did or there is nothing
    // on the row to scroll.
    bool IsMoveBackRibbon();
    // The screen position of the first place of the row through the main camera.
    Vector2 FirstItemPosition() const;

    // ---- properties
    bool DisableMovingItem = false;
    SwipeType CurrentSwipeType() const { return m_swipeType; }
    bool IsRotationAllow() const { return m_isRotationAllow; }
    bool IsTutorialShowed() const { return m_isTutorialShowed; }
    bool IsLayoutRunning() const { return m_sequence.IsActive(); }
    bool IsRotationRunning() const { return m_rotationTween.IsActive(); }
    const std::vector<ObjectRef<DiscreteTransform>>& ItemsForCup() const { return m_itemsForCup; }
    const std::vector<ObjectRef<DiscreteTransform>>& StaticListItemForCup() const {
        return m_staticListItemForCup;
    }
    SceneObject* ParentItems() const { return m_parentItems.Get(); }
    SceneObject* FirstPosition() const { return m_firstPosition.Get(); }
    void SetNodes(SceneObject* parentItems, SceneObject* firstPosition);
    void SetDurations(float moveItemDuration, float rotationItemDuration);

protected:
    void OnDestroyed() override { StopListeningTouches(); }

private:
    using ItemList = std::vector<ObjectRef<DiscreteTransform>>;

    void SetupItemPosition(const std::vector<DiscreteTransform*>& itemsForCup);
    // Lays `items` out from the first place on, moving each there.
    void CalculateItemPositionAndMoving(const ItemList& items);
    void MovingItems(SceneObject& node, Vector3 localPosition);
    void RestartSequence();
    void TryShowRotationTutor(const ItemList& items);
    void RecalculateRibbonPosition(float extreme);
    void RotationItem();
    bool IsOnRow(const DiscreteTransform* item) const;
    int StaticIndexOf(const DiscreteTransform* item) const;
    // Items of the row, in the row's authored order.
    ItemList RowInOrder() const;
    // Where the layout puts the item in the items parent (its place at rest), or where it is when
    // it was never laid out.
    Vector3 LayoutPosition(const DiscreteTransform& item) const;

    void StopListeningTouches();
    void OnFingerDown(const Finger& finger);
    void OnFingerUpdate(const Finger& finger);
    void OnFingerUp(const Finger& finger);
    void SetSwipeType(Vector2 screenMovement, const Finger& finger);

    float m_offsetMoveRibbon = 0.5f;
    float m_moveItemduration = 1;
    std::string m_moveItemCurve = "OutQuad";
    float m_rotationItemduration = 1;
    std::string m_rotationItemCurve = "OutQuad";
    ObjectRef<SceneObject> m_parentItems;
    ObjectRef<SceneObject> m_firstPosition;
    std::shared_ptr<const GameConfig> m_gameConfig;
    std::shared_ptr<User> m_user;
    ObjectRef<DiscreteGrid> m_currentGrid;
    ItemList m_itemsForCup;
    ItemList m_staticListItemForCup;
    ObjectRef<DiscreteTransform> m_selectedTransform;
    SwipeType m_swipeType = SwipeType::None;
    Sequence m_sequence;
    // The place the last layout gave each item; checks of the row's reach read these, since the
    // items are still on their way there when a layout has just started.
    std::map<const DiscreteTransform*, Vector3> m_layoutPositions;
    Tween m_rotationTween;
    Tween m_bounceTween;
    Vector3 m_offsetBetweenItems;
    Vector3 m_startRibbonPosition;
    int m_fingerIndex = FINGER_ID_DEFAULT;
    bool m_isRotationAllow = true;
    bool m_isPushed = false;
    bool m_isTutorialShowed = false;
    bool m_isTutorialRotation = false;
    float m_sensitivity = 100;

    Disposable m_returnedSubscription;
    Disposable m_fingerDownSubscription;
    Disposable m_fingerUpdateSubscription;
    Disposable m_fingerUpSubscription;
};

}  // namespace tidora
