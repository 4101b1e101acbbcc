/*
 * Checks one cup against the rules its level content must keep and appends a problem for each rule
 * broken. CheckCup first makes sure the parts it needs exist, then looks at how they are placed,
 * initialises the cup, lays its decorations on the grid and checks items, pass mark and tutorial
 * flag. Given a camera, it also poses it as the cup's own camera would and tests what the player
 * would see. The order matters, because later checks read what initialising and laying have set
 * up.
 */
#include "app/levels/CupRules.h"

#include <cmath>
#include <string>

#include "app/levels/LevelSource.h"
#include "app/levels/TransformRules.h"
#include "game/cup/CupController.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/level/GameConfig.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/camera/VirtualCamera.h"

namespace tidora {

namespace {

// Passed with a field name to FieldPathOf, so that a problem can point at the field to edit
// instead of the whole cup.
constexpr const char* CUP_TYPE = "Tidora.Game.Cup.CupController";

std::string Text(Vector3Int v) {
    return std::to_string(v.x) + "x" + std::to_string(v.y) + "x" + std::to_string(v.z);
}

// Rounds to the nearest whole number for messages: 123.6 becomes "124".
std::string Text(float value) {
    return std::to_string(static_cast<int>(std::lround(value)));
}

// Moves `camera` to where the cup's own camera frames it.
void FrameWith(Camera& camera, const VirtualCamera& framing) {
    // The framing is worked out for the camera's current aspect. The camera is left in this pose
    // afterwards.
    const CameraState state = framing.TargetState(camera.Aspect());
    camera.GetTransform().SetPosition(state.position);
    camera.GetTransform().SetRotation(state.rotation);
    camera.SetFieldOfView(state.lens.fieldOfView);
}

}  // namespace

// The result says whether the cup could be examined, not whether it is good: false means a needed
// part is missing, and true can come with many problems. On true the cup is left initialised with
// its decorations on the grid, the state ProveCup starts from.
bool CheckCup(CupController& cup, const LevelSource& source, const CupView& view, LevelProblems& problems) {
    const std::string at = source.PathOf(cup.Object());
    auto problem = [&](const std::string& path, const std::string& message) {
        problems.push_back(LevelProblem{source.File(), path, "cup " + cup.Name() + ": " + message});
    };
    DiscreteGrid* grid = cup.Grid();
    SceneObject* ribbonPoint = cup.RibbonTransform();
    VirtualCamera* framing = cup.TargetCupVirtualCamera();
    // All three are dereferenced below, so a missing one ends the check. The message names the
    // first one missing, in the order grid, ribbon point, camera.
    if (grid == nullptr || ribbonPoint == nullptr || framing == nullptr) {
        problem(at,
                std::string("has no ") + (grid == nullptr          ? "grid (m_grid)"
                                          : ribbonPoint == nullptr ? "ribbon point (m_ribbonTransform)"
                                                                   : "camera (m_targetCupVirtualCamera)"));
        return false;
    }
    // From here on a problem does not stop the check, so one run reports everything it finds.
    if (!IsUnturned(grid->GetTransform().Rotation())) {
        problem(at, "the grid is turned");
    }
    if (!IsScaledEvenlyBy(grid->GetTransform().LossyScale(), 1)) {
        problem(at, "the grid is scaled");
    }
    if (!IsUnturned(ribbonPoint->GetTransform().Rotation())) {
        problem(at, "the ribbon point is turned");
    }
    if (!IsScaledEvenlyBy(ribbonPoint->GetTransform().LossyScale(), 1)) {
        problem(at, "the ribbon point is scaled");
    }

    cup.Init(view.game);
    const Vector3Int size = grid->GridSize();
    size_t staticCubes = 0;
    const DiscreteTransform* firstMovable = nullptr;
    for (const ObjectRef<DiscreteTransform>& item : cup.DiscreteTransforms()) {
        if (!item) {
            continue;
        }
        const std::string itemAt = source.PathOf(item->Object());
        const Vector3Int bounds = item->ObjectCellBounds();
        // One axis too long is enough: an item of 3x1x1 in a grid of 2x4x2 is reported, since it
        // is measured as it lies and not as it might be turned.
        if (bounds.x > size.x || bounds.y > size.y || bounds.z > size.z) {
            problem(itemAt,
                    item->Name() + " (" + Text(bounds) + ") is bigger than the grid (" + Text(size) + ")");
        }
        if (!IsUnturned(item->GetTransform().Rotation())) {
            problem(itemAt, item->Name() + " lies turned");
        }
        if (item->IsStaticItem()) {
            // Marks the decoration's cells on the grid itself; the count of static cells below
            // depends on it.
            grid->SetPositsStaticItems(*item);
            // A decoration without a cubes group adds nothing to the count.
            staticCubes += item->CubesGroup() ? item->CubesGroup()->Children().size() : 0;
        } else if (firstMovable == nullptr) {
            firstMovable = item.Get();
        }
    }
    size_t staticCells = 0;
    for (const DiscreteGrid::DiscreteCell& cell : grid->Cells()) {
        staticCells += cell.IsStaticCell ? 1 : 0;
    }
    // Each cube should have a cell of its own, so the two totals must agree. If 8 cubes mark just
    // 7 cells, at least one is misplaced or shares a cell.
    if (staticCells != staticCubes) {
        problem(at, "a decoration stands off its cells (" + std::to_string(staticCubes) + " cubes on " +
                        std::to_string(staticCells) + " cells)");
    }
    if (cup.FullAmountObjectsCount() < 1) {
        problem(at, "has no movable item");
    }
    // Pinned to the percentage field, since that is where the pass mark is set.
    if (cup.ValueIncompleteFulling() < 1) {
        problem(source.FieldPathOf(cup.Object(), CUP_TYPE, "m_percentageToContinue"),
                "the pass mark is " + std::to_string(cup.ValueIncompleteFulling()) +
                    " items: the cup passes with nothing in it");
    }
    if (cup.IsNeedShowTutorialTurnItem()) {
        // The row keeps the authored order there, and the hint is asked for only when its first
        // item can turn.
        const std::string flag = source.FieldPathOf(cup.Object(), CUP_TYPE, "m_isNeedShowTutorialTurnItem");
        // Both tutorial checks can report for the same cup, as they concern different things: the
        // level's rule on turning and the first item itself.
        if (!view.turning) {
            problem(flag, "teaches turning where items cannot be turned");
        }
        if (firstMovable == nullptr || !firstMovable->IsCanTurn()) {
            problem(flag, "teaches turning with a first item that cannot turn");
        }
    }

    // Without a camera the view cannot be judged, and the checks above stand alone.
    if (view.camera != nullptr) {
        Camera& camera = *view.camera;
        FrameWith(camera, *framing);
        const float width = static_cast<float>(view.screen.Width());
        const float height = static_cast<float>(view.screen.Height());
        // Drags follow the finger's ray onto the grid's horizontal drag plane: the camera has to
        // look down onto it.
        const Ray centre = camera.ScreenPointToRay({width / 2, height / 2});
        float enter = 0;
        // The ray from the middle of the screen must point downwards and meet the plane in front
        // of the camera. A plane met behind it does not count.
        if (!(centre.direction.y < 0 && grid->DragPlane().Raycast(centre, enter) && enter > 0)) {
            problem(at, "the cup's camera does not look down onto the grid's drag plane");
        }
        // A lifted item must not be in the bottom return zone at once.
        const float returnZone = view.game.ScreenOyPositionToReturn(height);
        const Vector2 row = camera.WorldToScreenPoint(ribbonPoint->GetTransform().Position());
        // The point has to be more than one and a half times the zone's height up: with a zone of
        // 200 px, 300 is still reported and 301 passes. Negating the good case means a position
        // that is not a number is reported as well.
        if (!(row.y > returnZone * 1.5f)) {
            problem(at, "the cup's camera sees the ribbon point at y " + Text(row.y) +
                            " px, not well above the bottom return zone (" + Text(returnZone) + " px)");
        }
        // The edges count as off the screen, so x must lie strictly between 0 and the width.
        if (!(row.x > 0 && row.x < width)) {
            problem(at, "the cup's camera sees the ribbon point off the screen (x " + Text(row.x) + " px)");
        }
    }
    return true;
}

}  // namespace tidora
