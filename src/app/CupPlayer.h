#pragma once

#include <cstdint>

#include "platform/math/Vector.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class Application;
class CupController;
class DiscreteGrid;
class DiscreteTransform;
class ScriptedTouchSource;
class TetrisMode;

// Plays the cup being restocked the plain way, through a scripted finger on the real input path:
// it presses on the first item of the ribbon, pulls it up into the cup's grid, drags it to the
// column where it lands lowest inside the cup (columns tried left to right, through the grid's own
// landing query) and lets go. One item at a time, once the row and the item have come to rest.
class CupPlayer {
public:
    CupPlayer(Application& application, ScriptedTouchSource& touches);

    // One frame: goes on with the item in hand or starts with the next; false when there is no
    // cup to play now.
    bool OnFrame();
    // Items let go inside a cup.
    int ItemsPlaced() const { return m_itemsPlaced; }

    // The cell where `item`'s first cube goes so that it lands lowest inside `grid`, trying the
    // columns left to right; false when it fits nowhere below the rim.
    static bool FindLandingCell(const DiscreteGrid& grid, const DiscreteTransform& item, Vector3Int& cell);
    // The screen point where a finger holding `item` makes its first cube step to `cell`.
    static Vector2 FingerFor(const DiscreteGrid& grid, const DiscreteTransform& item, Vector3Int cell);
    // The screen point over the item's first cube.
    static Vector2 ScreenOf(const Application& application, const DiscreteTransform& item);

private:
    enum class Step { Idle, Lifting, Dragging };

    TetrisMode* PlayedMode() const;

    Application& m_application;
    ScriptedTouchSource& m_touches;
    Step m_step = Step::Idle;
    ObjectRef<DiscreteTransform> m_item;
    ObjectRef<CupController> m_cup;
    uint64_t m_restFrame = 0;
    int m_itemsPlaced = 0;
};

}  // namespace tidora
