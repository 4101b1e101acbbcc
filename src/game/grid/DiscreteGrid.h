#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/grid/GridTuning.h"
#include "game/grid/IGridable.h"
#include "platform/content/AssetKey.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector.h"
#include "platform/physics/Plane.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class AssetLoad;
class AssetsProvider;
class ComponentTypes;
class DependencyContainer;
class DiscreteTransform;
class Finger;
class ObjectTemplate;
class TypeRegistry;

// A box of equal cells addressed by integer indexes (x across, y up, z deep) that items fill. It
// owns the occupancy of its cells and the rules by which an item enters from the ribbon, is
// dragged one cell per axis per frame, lands on the lowest free layer, is picked up again, goes
// back to the ribbon after repeated taps, and counts as sticking out above the rim.
class DiscreteGrid : public Component, public IGridable {
public:
    static constexpr const char* WIDTH_ERROR = "GRID WIDTH IS SMALL TO THIS FIGURE";
    // A finger movement above this many squared pixels in a frame makes the touch a drag.
    static constexpr float SWIPE_SQR_DISTANCE = 10;

    struct DiscreteCell {
        Vector3 localPosition;
        Vector3Int XYZindex;
        ObjectRef<DiscreteTransform> discreteTransform;
        bool IsStaticCell = false;

        std::string ToString() const;
    };

    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);
    // The cell index of `index` in a grid of `size`: x fastest, then z, then y; -1 when any
    // component is negative. There is no upper-bound check.
    static int IndexOf(Vector3Int index, Vector3Int size);

    Event<> EventAmountItemChanged;
    Event<> EventRemoveItemFromRibbon;
    Event<DiscreteTransform&> EventDiscreteObjectReturned;
    Event<> EventRestartWidgetShowed;
    Event<> EventRestartWidgetHided;
    // For feedback (sounds): an item was lifted into or within the grid, or set down and stays.
    Event<DiscreteTransform&> EventItemLifted;
    Event<DiscreteTransform&> EventItemLanded;

    void Inject(DependencyContainer& container);
    void Init(const GridTuning& tuning);
    void DeInit();

    bool IsCanStayOnGrid(DiscreteTransform& discreteTransform);
    void AddDiscreteTransform(DiscreteTransform& discreteTransform, const Ray& ray);
    // Marks the cells of the last search as the item's (it does not join the list of items).
    void AddDiscreteTransform(DiscreteTransform& discreteTransform);
    // Clears every cell that holds the item (it stays in the list of items).
    void RemoveDiscreteTransform(const DiscreteTransform& discreteTransform);
    bool IsSelectedDiscrete(SceneObject& selectTransform, const Ray& ray);
    // The finger moved while a placed item is selected: one drag step through the main camera.
    void OnUpdate(const Finger& finger);
    // The same step with the finger's screen position, its movement this frame and its ray.
    void OnUpdate(Vector2 screenPosition, Vector2 screenDelta, const Ray& ray);
    void OnDeSelect();
    void ReturnFromGrid(DiscreteTransform& discreteTransform);
    void OnDiscreteItemsBack();
    void OnMoveBackOverHeightItems();
    void RecalculateIsOverHeight();
    void DoubleCheckOverHeightItems();
    // Found, and the world position of the nearest cell where the whole shape fits free.
    std::pair<bool, Vector3> CalculateNearestFreePosition(DiscreteTransform& discreteTransform,
                                                          float maxDistance);
    // The entry column in the front row; false when the item is wider than the grid.
    bool CalculateMoveToCellPosition(const DiscreteTransform& discreteTransform);
    bool CheckLockedItem(const DiscreteTransform& discreteTransform) const;
    void SetPositsStaticItems(DiscreteTransform& discreteTransform);
    void LoadingCups(const AssetKey& assetKey,
                     std::function<void(std::shared_ptr<const ObjectTemplate>)> eventFinishLoadingCups);
    void TryStopRoutine();
    bool IsCanMoveOnCell(Vector3Int cell) const;

    // ---- IGridable
    Vector3Int GridSize() const override { return m_gridSize; }
    bool IsCanReturn() const override;
    void ReturnAndDeSelectFromGrid(DiscreteTransform& discreteTransform) override;
    void ChangePositionIndexes(const std::vector<Vector3Int>* oldIndexes,
                               const std::vector<Vector3Int>* newIndexes,
                               DiscreteTransform& discreteTransform) override;
    int GetMinOyCellPositions(const std::vector<Vector3Int>& indexes,
                              const DiscreteTransform& discreteTransform) const override;
    Vector3Int CorrectPositionIndexDelta(Vector3Int currentDelta,
                                         const std::vector<Vector3Int>& currentPositionIndex) const override;
    bool IsCheckOverHeight(Vector3Int cellMoveIndex) const override;

    // ---- properties
    void SetGridSize(Vector3Int size) { m_gridSize = size; }
    Vector3 GridCellScale() const { return m_gridCellScale; }
    void SetGridCellScale(Vector3 scale) { m_gridCellScale = scale; }
    void SetPlaneTransform(SceneObject* node) { m_planeTransform = ObjectRef<SceneObject>(node); }
    void SetVisibleGrid(AssetKey key, Vector3 offset) {
        m_visibleGridAssetKey = std::move(key);
        m_offsetVisibleGrid = offset;
    }
    const std::vector<ObjectRef<DiscreteTransform>>& DiscreteTransforms() const {
        return m_discreteTransforms;
    }
    DiscreteTransform* SelectedTransform() const { return m_selectedTransform.Get(); }
    const std::vector<DiscreteCell>& Cells() const { return m_cells; }
    // The cell at `index`, or null outside the grid.
    const DiscreteCell* CellAt(Vector3Int index) const;
    const std::vector<DiscreteCell>& BottomLayerCells() const { return m_bottomLayerCells; }
    const std::vector<Vector3Int>& LastCalculatedIndexes() const { return m_lastCalculatedIndexes; }
    Vector3 LastCalculatedPosition() const { return m_lastCalculatedPosition; }
    int CurrentReturnTabCount() const { return m_currentReturnTabCount; }
    bool IsRequestTimerRunning() const;
    const Plane& DragPlane() const { return m_plane; }
    bool DisableMovingItem = false;
    SceneObject* CeilingCup() const { return m_ceilingCup.Get(); }
    void SetCeilingCup(SceneObject* ceiling) { m_ceilingCup = ObjectRef<SceneObject>(ceiling); }
    Vector3 StartPosition() const;

private:
    DiscreteCell* MutableCellAt(Vector3Int index);
    void CreateCells();
    void CreateVisibleGrid();
    void PlaceVisibleGrid();
    void OnFingerUp();
    Routine RequestTimerRoutine();
    // The x of the last column the entry search offers for an item `width` cells wide.
    int LastEntryCandidate(int width) const { return m_gridSize.x - width - 2; }

    ObjectRef<SceneObject> m_planeTransform;
    Vector3Int m_gridSize{1, 1, 1};
    Vector3 m_gridCellScale = Vector3::One();
    AssetKey m_visibleGridAssetKey;
    Vector3 m_offsetVisibleGrid;
    GridTuning m_gameConfig;
    std::vector<ObjectRef<DiscreteTransform>> m_discreteTransforms;
    ObjectRef<DiscreteTransform> m_selectedTransform;
    std::vector<DiscreteCell> m_cells;
    std::vector<DiscreteCell> m_bottomLayerCells;
    Plane m_plane;
    int m_currentReturnTabCount = 0;
    Vector2 m_lastScreenPosition;
    bool m_wasSwipe = false;
    // Set while a release sends its item straight back: it is not set down.
    bool m_isReturningOnRelease = false;
    std::shared_ptr<const ObjectTemplate> m_referenceVisibleGrid;
    RoutineHandle m_requestTimerRoutine;
    std::vector<Vector3Int> m_lastCalculatedIndexes;
    Vector3 m_lastCalculatedPosition;
    ObjectRef<SceneObject> m_ceilingCup;

    DependencyContainer* m_container = nullptr;
    std::shared_ptr<AssetsProvider> m_assetsProvider;
    std::shared_ptr<AssetLoad> m_visibleGridLoad;
    Disposable m_visibleGridWait;
    Disposable m_fingerUpSubscription;
};

}  // namespace tidora
