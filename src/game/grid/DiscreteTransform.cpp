/*
 * Drags a shape of unit cubes through a grid, keeping its cell list, its position and the grid's
 * occupancy in step. Init must come first, because it supplies the grid, the cell size and the
 * drag plane that the ray methods use. OnSelect records where the item was grabbed, OnMove then
 * tries at most one step per call and commits it through the grid, and OnDeSelect ends the drag.
 * Meanwhile Update eases the detached model after the cubes, and a short tween brings it home on
 * release. Shape offsets and cells are matched by index, so their order has to agree.
 */
#include "game/grid/DiscreteTransform.h"

#include <algorithm>
#include <cmath>

#include "game/grid/IGridable.h"
#include "game/grid/ObjectCube.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/TransformTweens.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

// The cell offsets are registered with their setter, so that setting the shape through the
// registry also refreshes its bounds.
void DiscreteTransform::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<DiscreteTransform>("Tidora.Game.Grid.DiscreteTransform", "Tidora.Game")
        .Field("m_isStaticItem", &DiscreteTransform::m_isStaticItem)
        .Field("m_moveOffset", &DiscreteTransform::m_moveOffset)
        .Field("m_defaultPositionRotationGroup", &DiscreteTransform::m_defaultPositionRotationGroup)
        .Property("m_objectCellsSize", &DiscreteTransform::ObjectCellsSize,
                  &DiscreteTransform::SetObjectCellsSize);
    components.Add<DiscreteTransform>(registry)
        .ReferenceList("m_objectCubes", &DiscreteTransform::ObjectCubes, &DiscreteTransform::ClearObjectCubes,
                       &DiscreteTransform::AddObjectCube)
        .Reference("m_rotationGroupTransform", &DiscreteTransform::m_rotationGroupTransform)
        .Reference("m_meshGroupTransform", &DiscreteTransform::m_meshGroupTransform)
        .Reference("m_cubesGroupTransform", &DiscreteTransform::m_cubesGroupTransform);
}

void DiscreteTransform::Inject(DependencyContainer& container) {
    // A container without a config leaves the current one in place, including one given through
    // SetConfig.
    if (auto config = container.TryResolve<DiscreteTransformConfig>()) {
        m_discreteTransformConfig = std::move(config);
    }
}

const DiscreteTransformConfig& DiscreteTransform::Config() const {
    // Static because the function returns a reference, which has to outlive the call.
    static const DiscreteTransformConfig DEFAULTS;
    return m_discreteTransformConfig ? *m_discreteTransformConfig : DEFAULTS;
}

void DiscreteTransform::SetObjectCellsSize(std::vector<Vector3Int> offsets) {
    m_objectCellsSize = std::move(offsets);
    CalculateObjectCellBounds();
}

void DiscreteTransform::AddObjectCube(ObjectCube& cube) {
    m_objectCubes.emplace_back(cube);
}

void DiscreteTransform::SetGroups(SceneObject* rotationGroup, SceneObject* meshGroup,
                                  SceneObject* cubesGroup) {
    m_rotationGroupTransform = ObjectRef<SceneObject>(rotationGroup);
    m_meshGroupTransform = ObjectRef<SceneObject>(meshGroup);
    m_cubesGroupTransform = ObjectRef<SceneObject>(cubesGroup);
}

void DiscreteTransform::Init(IGridable& gridable, Vector3 moveOffset, const Plane& plane) {
    m_gridable = &gridable;
    m_moveOffset = moveOffset;
    m_plane = plane;
    m_isInCup = m_isStaticItem;
    for (const ObjectRef<ObjectCube>& cube : m_objectCubes) {
        if (cube) {
            cube->Init(*this);
        }
    }
}

void DiscreteTransform::DeInit() {
    for (const ObjectRef<ObjectCube>& cube : m_objectCubes) {
        if (cube) {
            cube->DeInit();
        }
    }
}

void DiscreteTransform::OnSelect(const Ray& ray) {
    CalculateOffset(ray);
    SetObjectCubesSelect(true);
}

void DiscreteTransform::OnDeSelect() {
    m_fingerPosition = GetTransform().Position();
    SetObjectCubesSelect(false);
    m_touchOffset = Vector3::Zero();
}

// Keeps the vector from the pivot to the grabbed point, so that the pivot does not jump to the
// finger on the first step. If the ray misses the plane the previous offset stays, which is zero
// after a deselect.
void DiscreteTransform::CalculateOffset(const Ray& ray) {
    float enter = 0;
    if (m_plane.Raycast(ray, enter)) {
        m_touchOffset = ray.GetPoint(enter) - GetTransform().Position();
    }
}

void DiscreteTransform::OnMove(const Ray& ray, float sensitivity) {
    float enter = 0;
    if (m_gridable == nullptr || !m_plane.Raycast(ray, enter)) {
        return;
    }
    const Vector3 hit = ray.GetPoint(enter);
    const Vector3 position = GetTransform().Position();
    // The last call may have left its step here. Clearing it makes the height check below test the
    // cells the item holds now, not the ones it tried to reach.
    m_nextIndexDelta = {};
    Vector3 shift;
    m_fingerPosition = {hit.x, position.y, hit.z};

    CheckOverHeightItems();
    for (const ObjectRef<ObjectCube>& cube : m_objectCubes) {
        if (cube) {
            cube->SetLandingSuccessState(!m_isOverHeight);
        }
    }

    // At most one cell per axis per frame, once the finger is half a cell away.
    const float dx = (hit.x - m_touchOffset.x) * sensitivity - position.x;
    const float dz = (hit.z - m_touchOffset.z) * sensitivity - position.z;
    Vector3Int delta;
    // With a cell size of 1, sensitivity 1, the item at x 2 and a grab offset of 0.2, a hit at 3
    // gives dx 0.8 and a step of +1. The item then stands at 3 with dx -0.2, inside the half-cell
    // band, so it does not step back.
    if (dx > 0.5f * m_moveOffset.x) {
        delta.x = 1;
    } else if (dx < -0.5f * m_moveOffset.x) {
        delta.x = -1;
    }
    if (dz > 0.5f * m_moveOffset.z) {
        delta.z = 1;
    } else if (dz < -0.5f * m_moveOffset.z) {
        delta.z = -1;
    }
    if (delta == Vector3Int{}) {
        return;
    }
    // Reached only when a step is due, so a finger that has not moved far enough does not trigger
    // the return. The step is dropped once the grid has taken the item back.
    if (m_gridable->IsCanReturn()) {
        m_gridable->ReturnAndDeSelectFromGrid(*this);
        return;
    }

    // Axes are cleared separately, so a diagonal step against a wall becomes a slide: (1, 0, 1)
    // with x blocked turns into (0, 0, 1).
    delta = m_gridable->CorrectPositionIndexDelta(delta, m_currentCellsPositionIndexes);
    m_nextIndexDelta = delta;
    std::vector<Vector3Int> next = m_currentCellsPositionIndexes;
    for (Vector3Int& cell : next) {
        cell = cell + delta;
    }
    std::vector<Vector3Int> landed = CalculateOy(shift, next);
    // One refused cube cancels the whole step. Cells, occupancy and position are still untouched
    // here, so returning leaves them consistent.
    if (std::any_of(landed.begin(), landed.end(), [](Vector3Int cell) { return cell.y == -1; })) {
        return;
    }
    // The grid needs both lists to empty the old cells and fill the new ones, so the old list is
    // copied before it is overwritten.
    const std::vector<Vector3Int> old = m_currentCellsPositionIndexes;
    m_currentCellsPositionIndexes = landed;
    shift.x = static_cast<float>(delta.x) * m_moveOffset.x;
    shift.z = static_cast<float>(delta.z) * m_moveOffset.z;
    m_gridable->ChangePositionIndexes(&old, &m_currentCellsPositionIndexes, *this);
    GetTransform().SetPosition(position + shift);
}

void DiscreteTransform::MoveToMinPoint(const std::vector<Vector3Int>& indexes, Vector3 point,
                                       bool calculateOy) {
    m_currentCellsPositionIndexes = indexes;
    // The item's pivot is the centre of its footprint.
    Vector3 target = point;
    const int width = m_objectCellBounds.x;
    const int depth = m_objectCellBounds.z;
    // The integer division and the half cell for even sizes add up to (width - 1) / 2 cells: width
    // 3 moves the pivot by 1, width 4 by 1 + 0.5.
    target.x += m_moveOffset.x * static_cast<float>((width - 1) / 2);
    if (width % 2 == 0) {
        target.x += 0.5f * m_moveOffset.x;
    }
    target.z += m_moveOffset.z * static_cast<float>((depth - 1) / 2);
    if (depth % 2 == 0) {
        target.z += 0.5f * m_moveOffset.z;
    }
    if (calculateOy) {
        m_currentCellsPositionIndexes = CalculateOy(target, m_currentCellsPositionIndexes);
    }
    if (m_gridable != nullptr) {
        // No old cells are passed, so this call only claims the new ones; a caller moving an item
        // that already occupies cells has to free those itself.
        m_gridable->ChangePositionIndexes(nullptr, &m_currentCellsPositionIndexes, *this);
    }
    GetTransform().SetPosition(target);
}

std::vector<Vector3Int> DiscreteTransform::CalculateOy(Vector3& nextPosition,
                                                       const std::vector<Vector3Int>& newIndexes) const {
    std::vector<Vector3Int> result = newIndexes;
    if (m_gridable == nullptr || result.empty()) {
        return result;
    }
    const int base = m_gridable->GetMinOyCellPositions(newIndexes, *this);
    const int sizeY = m_gridable->GridSize().y;
    for (size_t i = 0; i < result.size(); ++i) {
        const int offsetY = i < m_objectCellsSize.size() ? m_objectCellsSize[i].y : 0;
        // No landing layer refuses every cube, not only those with offset y 0.
        result[i].y = base < 0 ? -1 : offsetY + base;
        // Checked for each cube, since a tall shape can pass the top while its base is inside:
        // base 2 and offset 1 in a grid 3 high give layer 3, which is refused.
        if (result[i].y >= sizeY) {
            result[i].y = -1;
        }
    }
    // The shape is rigid, so the first cube's change of layer holds for the whole item. A cube
    // going from layer 4 to 1 lowers the position by three cell heights.
    nextPosition.y += static_cast<float>(result[0].y - newIndexes[0].y) * m_moveOffset.y;
    return result;
}

// Turns the stored offsets in place, so a second call turns the already turned shape. Their order
// and y values stay the same, which keeps them paired with the item's cells.
void DiscreteTransform::CalculateIndexesFromRotation(Vector3 eulerDegrees) {
    const Quaternion rotation = Quaternion::Euler(eulerDegrees);
    int minX = 0;
    int minZ = 0;
    for (Vector3Int& offset : m_objectCellsSize) {
        const Vector3 turned = rotation * offset.ToVector3();
        // Rounded because a turned offset may come out as 0.9999, which a plain cast would cut to
        // 0.
        offset.x = static_cast<int>(std::lround(turned.x));
        offset.z = static_cast<int>(std::lround(turned.z));
        minX = std::min(minX, offset.x);
        minZ = std::min(minZ, offset.z);
    }
    // Moves the shape back to non-negative offsets. A row at x 0, 1, 2 turned by 180 degrees
    // becomes 0, -1, -2; subtracting the minimum of -2 gives 2, 1, 0.
    for (Vector3Int& offset : m_objectCellsSize) {
        offset.x -= minX;
        offset.z -= minZ;
    }
    CalculateObjectCellBounds();
}

void DiscreteTransform::CalculateObjectCellBounds() {
    Vector3Int bounds;
    for (const Vector3Int& offset : m_objectCellsSize) {
        bounds = {std::max(bounds.x, offset.x), std::max(bounds.y, offset.y), std::max(bounds.z, offset.z)};
    }
    // Offsets count from 0, so the size is the largest offset plus one; an empty shape still
    // measures one cell per axis.
    m_objectCellBounds = bounds + Vector3Int{1, 1, 1};
}

void DiscreteTransform::RecalculateBounds() {
    const Vector3 euler = GetTransform().EulerAngles();
    // Euler angles read in [0, 360): a yaw just under a full turn is no turn either.
    if (math::Approximately(euler.y, 0) || math::Approximately(euler.y, 360)) {
        CalculateObjectCellBounds();
    } else {
        CalculateIndexesFromRotation(euler);
    }
}

// Unequal extents in x and z are enough for true. With equal extents the number of cubes on the
// far x edge is compared with that on the far z edge, so a single cube or a full 2 by 2 square
// gives false.
bool DiscreteTransform::IsCanTurn() const {
    int maxX = 0;
    int maxZ = 0;
    for (const Vector3Int& offset : m_objectCellsSize) {
        maxX = std::max(maxX, offset.x);
        maxZ = std::max(maxZ, offset.z);
    }
    if (maxX != maxZ) {
        return true;
    }
    const auto onX = std::count_if(m_objectCellsSize.begin(), m_objectCellsSize.end(),
                                   [maxX](Vector3Int offset) { return offset.x == maxX; });
    const auto onZ = std::count_if(m_objectCellsSize.begin(), m_objectCellsSize.end(),
                                   [maxX](Vector3Int offset) { return offset.z == maxX; });
    return onX != onZ;
}

// Raises the event once per tested cell and stops at the first one outside. Listeners may
// therefore get several false calls before a true one, and the last call is the verdict.
void DiscreteTransform::CheckOverHeightItems() {
    if (m_currentCellsPositionIndexes.empty() || m_gridable == nullptr) {
        return;
    }
    m_isOverHeight = false;
    for (const Vector3Int& cell : m_currentCellsPositionIndexes) {
        const bool inside = m_gridable->IsCheckOverHeight(cell + m_nextIndexDelta);
        CallEventOverHeightCup(!inside);
        if (!inside) {
            m_isOverHeight = true;
            break;
        }
    }
}

void DiscreteTransform::CheckOverHeightItems(const SceneObject& ceilingCup) {
    if (m_isInCup || m_isStaticItem || !m_cubesGroupTransform) {
        return;
    }
    const float ceiling = ceilingCup.GetTransform().Position().y;
    for (const SceneObject* cube : m_cubesGroupTransform->Children()) {
        m_isOverHeight = cube->GetTransform().Position().y > ceiling;
        // Without the break a lower cube later in the list would overwrite the verdict.
        if (m_isOverHeight) {
            break;
        }
    }
    CallEventOverHeightCup(m_isOverHeight);
}

void DiscreteTransform::SetObjectCubesSelect(bool isSelect) {
    for (const ObjectRef<ObjectCube>& cube : m_objectCubes) {
        if (cube) {
            cube->SetSelected(isSelect);
        }
    }
    SceneObject* mesh = m_meshGroupTransform.Get();
    if (mesh != nullptr) {
        // While dragged the model floats free of the item and follows its cells.
        mesh->SetParent(isSelect ? nullptr : m_rotationGroupTransform.Get(), true);
    }
    m_isSelect = isSelect;
    // The old slide has to end before a new one starts or Update takes over, otherwise two movers
    // would pull at the same model.
    TryDisableTween();
    if (!isSelect && mesh != nullptr) {
        ObjectRef<DiscreteTransform> self(this);
        m_putTween = tweens::LocalMoveTo(mesh->GetTransform(), Vector3::Zero(), Config().PutDuration())
                         .OnComplete([self] {
                             if (self) {
                                 self->m_putTween = Tween();
                             }
                         });
    }
}

void DiscreteTransform::Update() {
    if (m_isSelect) {
        MoveSmoothMeshObject();
    }
}

void DiscreteTransform::MoveSmoothMeshObject() {
    SceneObject* mesh = m_meshGroupTransform.Get();
    SceneObject* cubes = m_cubesGroupTransform.Get();
    if (mesh == nullptr || cubes == nullptr) {
        return;
    }
    const Vector3 target = cubes->GetTransform().Position() + Vector3::Up() * Config().UpOffset();
    // The fraction applies to the remaining distance: speed 10 and a frame of 0.02 s cover 0.2 of
    // it. The clamp keeps a long frame from overshooting the target.
    const float fraction = math::Clamp01(Config().LerpSpeed() * GetEngine().Loop().DeltaTime());
    Transform& meshTransform = mesh->GetTransform();
    meshTransform.SetPosition(Vector3::Lerp(meshTransform.Position(), target, fraction));
}

void DiscreteTransform::TryDisableTween() {
    if (m_putTween.IsActive()) {
        m_putTween.Kill();
    }
    m_putTween = Tween();
}

void DiscreteTransform::SetupRotationGroupInDefaultPosition() {
    if (SceneObject* group = m_rotationGroupTransform.Get()) {
        group->GetTransform().SetLocalPosition(m_defaultPositionRotationGroup);
    }
}

float DiscreteTransform::ObjectWidth() const {
    int width = 1;
    for (const Vector3Int& offset : m_objectCellsSize) {
        width = std::max(width, offset.x + 1);
    }
    return 0.5f * static_cast<float>(width);
}

// This is an offset, not a count of layers: a shape on layers 0 to 2 gives 2, while its bounds
// give 3.
int DiscreteTransform::ObjectHeight() const {
    int height = 0;
    for (const Vector3Int& offset : m_objectCellsSize) {
        height = std::max(height, offset.y);
    }
    return height;
}

}  // namespace tidora
