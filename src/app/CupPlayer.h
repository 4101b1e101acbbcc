#pragma once

#include <cstdint>
#include <vector>

#include "game/solver/CupSolver.h"
#include "platform/math/Vector.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class Application;
class CupController;
class DiscreteGrid;
class DiscreteTransform;
class RibbonItems;
class ScriptedTouchSource;
class TetrisMode;

// Plays the cup being restocked through a scripted finger on the real input path. When a cup
// comes on screen it asks the cup solver for a plan that fills it (every item if it can, else the
// pass mark) and plays it step by step: it taps the step's item on the ribbon until it lies turned
// as planned, scrolls the row until the item stands before the planned entry column, presses on
// it, pulls it up into the grid, drags it a cell a frame along the planned path and lets go after
// a fast movement, so that the grid neither counts a tap nor sends it back. With no plan (or once
// the grid disagrees with one) it places the ribbon's first item where it lands lowest, columns
// tried left to right. One item at a time, once the row and the item have come to rest.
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
    // The front-row column the grid's entry search picks for `item` where it stands now.
    static int EntryColumnFor(const DiscreteGrid& grid, const DiscreteTransform& item);

private:
    enum class Step { Idle, Lifting, Dragging };

    TetrisMode* PlayedMode() const;
    // Solves the cup as it stands before anything went in; false (and a warning) with no plan.
    bool MakePlan(CupController& cup, DiscreteGrid& grid, const RibbonItems& ribbon);
    // Turns, scrolls or lifts for the plan's next step; false when the plan cannot go on.
    bool StartPlanStep(DiscreteGrid& grid, RibbonItems& ribbon);
    void StartGreedyItem(RibbonItems& ribbon);
    void DragAlongPlan(DiscreteGrid& grid, DiscreteTransform& item);
    void AbandonPlan(const char* why);

    Application& m_application;
    ScriptedTouchSource& m_touches;
    Step m_step = Step::Idle;
    ObjectRef<DiscreteTransform> m_item;
    ObjectRef<CupController> m_cup;
    uint64_t m_restFrame = 0;
    int m_itemsPlaced = 0;

    // The plan for the cup on screen, its items in the puzzle's order and the next step.
    bool m_planAsked = false;
    bool m_planned = false;
    std::vector<PlanStep> m_plan;
    std::vector<CupItem> m_planShapes;
    std::vector<ObjectRef<DiscreteTransform>> m_planItems;
    size_t m_planStep = 0;
    // Gestures spent on the current step's turning and scrolling, bounded so a row that will not
    // cooperate cannot hold the player forever.
    int m_gestures = 0;
    // Screen pixels of row scrolling per world unit the item moves; learnt from each scroll.
    float m_scrollPixelsPerUnit = 0;
    float m_scrollFromX = 0;
    float m_scrollPixels = 0;
    bool m_scrolling = false;
};

}  // namespace tidora
