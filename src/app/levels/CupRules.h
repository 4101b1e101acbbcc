#pragma once

#include "app/levels/LevelProblem.h"

namespace tidora {

class Camera;
class CupController;
class GameConfig;
class LevelSource;
class Screen;

// What a cup is seen and played through while the rules are held to it.
struct CupView {
    const GameConfig& game;
    // The level's main camera, moved to where each cup's own camera frames it; null when the level
    // has none (reported by the level's rules).
    Camera* camera = nullptr;
    const Screen& screen;
    // Whether the player may turn items on the ribbon in this level.
    bool turning = false;
};

// Holds one cup to the rules its play relies on: its grid, ribbon point and camera are there; the
// grid and ribbon point are neither turned nor scaled and no item is turned or bigger than the
// grid; decorations stand on their cells; there is an item to move and a pass mark of at least
// one; its camera looks down onto the grid's drag plane and sees the ribbon point on the screen,
// well above the bottom return zone; a cup teaching turning does so where items may turn, with a
// first item that can.
//
// Leaves the cup initialised, with its decorations laid on the grid, as the ribbon lays it out
// when the cup is played, and returns true, when it can be proved; the caller de-initialises it.
bool CheckCup(CupController& cup, const LevelSource& source, const CupView& view, LevelProblems& problems);

}  // namespace tidora
