#include "app/CupPlayer.h"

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
#include "platform/input/ScriptedTouchSource.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

namespace {

// The finger's pull off the row in one frame: upward, so the ribbon hands the item to the grid.
constexpr Vector2 PULL_UP{8, 10};
// Frames the player waits after an item has landed, and after a cup came on screen (the camera
// moves there meanwhile and the row is laid out).
constexpr uint64_t REST_FRAMES = 20;
constexpr uint64_t NEW_CUP_FRAMES = 90;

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
                return true;
            }
            Vector3Int cell;
            if (FindLandingCell(*grid, *item, cell)) {
                m_touches.DragAlong({FingerFor(*grid, *item, cell)}, 6).Wait(12);
            }
            m_touches.Release();
            m_step = Step::Dragging;
            return true;
        }
        case Step::Dragging:
            if (item != nullptr && item->IsInCup()) {
                ++m_itemsPlaced;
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
    }
    if (frame < m_restFrame || mode->IsLeavingCup() || grid->DisableMovingItem || ribbon->DisableMovingItem ||
        ribbon->IsLayoutRunning() || ribbon->IsRotationRunning() || !ribbon->Object().IsActiveInHierarchy()) {
        return true;
    }
    for (const ObjectRef<DiscreteTransform>& candidate : ribbon->StaticListItemForCup()) {
        if (candidate && !candidate->IsInCup() && !candidate->IsStaticItem()) {
            const Vector2 at = ScreenOf(m_application, *candidate);
            m_touches.Press(at).MoveTo(at + PULL_UP).Wait(2);
            m_item = ObjectRef<DiscreteTransform>(candidate.Get());
            m_step = Step::Lifting;
            return true;
        }
    }
    return true;
}

}  // namespace tidora
