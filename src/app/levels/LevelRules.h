#pragma once

#include <vector>

#include "app/levels/LevelProblem.h"

namespace tidora {

class Camera;
class CupController;
class LevelSource;
class SceneObject;
class TetrisMode;
class TidoraLevelInfo;

// The parts of a built level that its cups are played with.
struct LevelParts {
    SceneObject* root = nullptr;
    TidoraLevelInfo* level = nullptr;
    std::vector<TetrisMode*> cupModes;
    // The cups of every cup mode, in play order.
    std::vector<CupController*> cups;
    // Null when the level has none.
    Camera* mainCamera = nullptr;
};

// Holds a built level to the records its play needs: a level object at its root whose modes
// parent holds modes, among them a cup mode; each cup mode names its ribbon and holds one to
// three cups; no ribbon stands there that no cup mode plays with; ribbons are neither turned nor
// scaled by what they stand in; a main camera to see the cups through.
LevelParts CheckLevelTree(SceneObject& root, const LevelSource& source, LevelProblems& problems);

}  // namespace tidora
