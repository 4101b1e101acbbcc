#pragma once

#include <vector>

#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class DiscreteGrid;
class DiscreteTransform;
class GameConfig;
class TypeRegistry;
class VirtualCamera;

// One cup on the fridge shelf that the player restocks: its grid, the items that belong in it, the
// rim marker shown while something sticks out, a bar at the rim height, a glass panel closed over
// it when it is done, and the virtual camera that frames it. It counts the items standing in the
// grid and tells when the pass mark is reached or lost and when every item is in.
class CupController : public Component {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    // The pass mark was reached (the player may go on).
    Event<> EventFullingIncompleted;
    // Every movable item is in the cup.
    Event<> EventFullingCompleted;
    // The count fell below the pass mark again.
    Event<> EventNextWidgetsHided;
    // (items in the cup, movable items).
    Event<int, int> EventFullingChanged;
    // The rim marker was shown (true) or hidden (false).
    Event<bool> EventOverHeightCup;

    void Init(const GameConfig& gameConfig);
    void DeInit();
    void Show() { Object().SetActive(true); }
    void Hide() { Object().SetActive(false); }
    void VirtualCameraController(bool active);
    void ActiveBlackoutGlass();
    void DisableBlackoutGlass();
    void OnActiveCeilingCup(bool active);
    void CheckFullingProgress();
    void OnDiscreteObjectReturned(DiscreteTransform& discreteTransform);
    void SetupCeilingCup();
    void SetupHeightBar();

    // ---- properties
    bool IsNeedShowTutorialTurnItem() const { return m_isNeedShowTutorialTurnItem; }
    void SetNeedShowTutorialTurnItem(bool isNeeded) { m_isNeedShowTutorialTurnItem = isNeeded; }
    float PercentageToContinue() const { return m_percentageToContinue; }
    void SetPercentageToContinue(float percent) { m_percentageToContinue = percent; }
    SceneObject* RibbonTransform() const { return m_ribbonTransform.Get(); }
    DiscreteGrid* Grid() const { return m_grid.Get(); }
    SceneObject* CeilingCup() const { return m_ceilingCup.Get(); }
    SceneObject* BlackoutGlass() const { return m_blackoutGlass.Get(); }
    SceneObject* HeightBar() const { return m_heightBar.Get(); }
    SceneObject* ParentItemForCup() const { return m_parentItemForCup.Get(); }
    VirtualCamera* TargetCupVirtualCamera() const { return m_targetCupVirtualCamera.Get(); }
    // Every item under the items' parent, movable and static, collected on first use.
    const std::vector<ObjectRef<DiscreteTransform>>& DiscreteTransforms();
    int FullAmountObjectsCount() const { return m_fullAmountObjects; }
    int ValueIncompleteFulling() const { return m_valueIncompleteFulling; }
    bool IsFullingIncompleted() const { return m_isFullingIncompleted; }
    float HeightCeilingCup() const { return m_heightCeilingCup; }
    // The pass mark in items for `percent` of `movable` items.
    static int PassMark(float percent, int movable);

    // Wiring for cups assembled by code.
    void SetNodes(DiscreteGrid* grid, SceneObject* parentItems, SceneObject* ceiling, SceneObject* ribbon,
                  SceneObject* heightBar, SceneObject* blackoutGlass);
    void SetVirtualCamera(VirtualCamera* camera);

private:
    bool IsAnyItemOverHeight() const;

    float m_percentageToContinue = 100;
    bool m_isNeedShowTutorialTurnItem = false;
    ObjectRef<SceneObject> m_parentItemForCup;
    ObjectRef<SceneObject> m_ceilingCup;
    ObjectRef<SceneObject> m_ribbonTransform;
    ObjectRef<DiscreteGrid> m_grid;
    ObjectRef<VirtualCamera> m_targetCupVirtualCamera;
    ObjectRef<SceneObject> m_blackoutGlass;
    ObjectRef<SceneObject> m_heightBar;
    std::vector<ObjectRef<DiscreteTransform>> m_discreteTransforms;
    bool m_isCollected = false;
    int m_fullAmountObjects = 0;
    int m_valueIncompleteFulling = 0;
    int m_discreteTransformsCount = 0;
    bool m_isFullingIncompleted = false;
    float m_heightCeilingCup = 0;
    // The rim marker's local y as authored, read once so that a second set-up does not raise it again.
    float m_authoredCeilingY = 0;
    bool m_isCeilingAuthoredRead = false;

    Disposable m_amountChangedSubscription;
    Disposable m_returnedSubscription;
    std::vector<Disposable> m_overHeightSubscriptions;
};

}  // namespace tidora
