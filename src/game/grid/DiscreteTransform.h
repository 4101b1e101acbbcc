#pragma once

#include <memory>
#include <vector>

#include "game/grid/DiscreteTransformConfig.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector.h"
#include "platform/physics/Plane.h"
#include "platform/reactive/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/tween/Tween.h"

namespace tidora {

class ComponentTypes;
class DependencyContainer;
class IGridable;
class ObjectCube;
class TypeRegistry;

// An item that goes into a container: a rigid shape of unit cubes given as non-negative cell
// offsets. It moves in whole cells across the drag plane, always resting on the lowest layer where
// all its cubes fit; its visible model follows the cells smoothly while it is dragged.
class DiscreteTransform : public Component, public IUpdate {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    // The item's verdict on sticking out above the rim.
    Event<bool> EventOverHeightCup;

    void Init(IGridable& gridable, Vector3 moveOffset, const Plane& plane);
    void DeInit();
    void OnSelect(const Ray& ray);
    void OnDeSelect();
    void CalculateOffset(const Ray& ray);
    // One drag step towards where `ray` meets the drag plane.
    void OnMove(const Ray& ray, float sensitivity);
    // Puts the item on `indexes` at `point` (the first cell's position), centred on its footprint,
    // optionally dropped to its landing layer.
    void MoveToMinPoint(const std::vector<Vector3Int>& indexes, Vector3 point, bool calculateOy);
    void SetupStartCellIndexes(const std::vector<Vector3Int>& startIndexes) {
        m_currentCellsPositionIndexes = startIndexes;
    }
    // The cells of `newIndexes` dropped to the landing layer (y -1 where a cube leaves the grid);
    // lifts `nextPosition` by the same number of layers.
    std::vector<Vector3Int> CalculateOy(Vector3& nextPosition,
                                        const std::vector<Vector3Int>& newIndexes) const;

    void CalculateIndexesFromRotation(Vector3 eulerDegrees);
    void CalculateObjectCellBounds();
    void RecalculateBounds();
    bool IsCanTurn() const;

    void CheckOverHeightItems();
    void CheckOverHeightItems(const SceneObject& ceilingCup);
    void CallEventOverHeightCup(bool isOverHeight) { EventOverHeightCup.Raise(isOverHeight); }

    void SetObjectCubesSelect(bool isSelect);
    void MoveSmoothMeshObject();
    void TryDisableTween();
    void SetupRotationGroupInDefaultPosition();

    // ---- properties
    bool IsStaticItem() const { return m_isStaticItem; }
    void SetIsStaticItem(bool isStatic) { m_isStaticItem = isStatic; }
    Vector3 MoveOffset() const { return m_moveOffset; }
    void SetMoveOffset(Vector3 offset) { m_moveOffset = offset; }
    const std::vector<Vector3Int>& ObjectCellsSize() const { return m_objectCellsSize; }
    // Sets the shape's offsets and recomputes its bounds.
    void SetObjectCellsSize(std::vector<Vector3Int> offsets);
    const std::vector<ObjectRef<ObjectCube>>& ObjectCubes() const { return m_objectCubes; }
    void ClearObjectCubes() { m_objectCubes.clear(); }
    void AddObjectCube(ObjectCube& cube);
    const std::vector<Vector3Int>& CurrentCellsPositionIndexes() const {
        return m_currentCellsPositionIndexes;
    }
    Vector3Int ObjectCellBounds() const { return m_objectCellBounds; }
    bool IsOverHeight() const { return m_isOverHeight; }
    void SetIsOverHeight(bool isOverHeight) { m_isOverHeight = isOverHeight; }
    bool IsInCup() const { return m_isInCup; }
    void SetIsInCup(bool isInCup) { m_isInCup = isInCup; }
    bool IsSelect() const { return m_isSelect; }
    Vector3 TouchOffset() const { return m_touchOffset; }
    Vector3 FingerPosition() const { return m_fingerPosition; }
    Vector3Int NextIndexDelta() const { return m_nextIndexDelta; }
    // Half the width in cells.
    float ObjectWidth() const;
    // Highest cube offset in y (0 for a flat shape).
    int ObjectHeight() const;

    SceneObject* RotationGroup() const { return m_rotationGroupTransform.Get(); }
    SceneObject* MeshGroup() const { return m_meshGroupTransform.Get(); }
    SceneObject* CubesGroup() const { return m_cubesGroupTransform.Get(); }
    void SetGroups(SceneObject* rotationGroup, SceneObject* meshGroup, SceneObject* cubesGroup);
    // The motion tuning bound in the container; the defaults when none is.
    void Inject(DependencyContainer& container);
    void SetConfig(std::shared_ptr<const DiscreteTransformConfig> config) {
        m_discreteTransformConfig = std::move(config);
    }
    const DiscreteTransformConfig& Config() const;

protected:
    void OnCreated() override { CalculateObjectCellBounds(); }
    void Update() override;

private:
    bool m_isStaticItem = false;
    Vector3 m_moveOffset = Vector3::One();
    Vector3 m_defaultPositionRotationGroup;
    std::vector<Vector3Int> m_objectCellsSize{Vector3Int{0, 0, 0}};
    std::vector<ObjectRef<ObjectCube>> m_objectCubes;
    ObjectRef<SceneObject> m_rotationGroupTransform;
    ObjectRef<SceneObject> m_meshGroupTransform;
    ObjectRef<SceneObject> m_cubesGroupTransform;
    std::shared_ptr<const DiscreteTransformConfig> m_discreteTransformConfig;
    IGridable* m_gridable = nullptr;
    Plane m_plane;
    std::vector<Vector3Int> m_currentCellsPositionIndexes;
    Vector3Int m_objectCellBounds{1, 1, 1};
    Vector3 m_touchOffset;
    Vector3Int m_nextIndexDelta;
    bool m_isSelect = false;
    Tween m_putTween;
    bool m_isOverHeight = false;
    bool m_isInCup = false;
    Vector3 m_fingerPosition;
};

}  // namespace tidora
