#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/levels/LevelDesign.h"
#include "app/levels/LevelDesigner.h"
#include "app/levels/LevelDifficulty.h"

namespace tidora {

struct GenerateRequest {
    uint32_t seed = 0;
    int count = 1;
    // The number of the first level: it names the file ("Level11.json") and its place in the list.
    int firstIndex = 1;
    // The first level's difficulty (LevelDesigner's scale); each further level is one harder.
    int difficulty = 1;
    // The first level number on which the game lets the player turn items.
    int turningFromLevel = 3;
    int solutionsCap = LevelDifficulty::SOLUTIONS_CAP;
    SolverLimits limits;
};

struct GeneratedLevel {
    LevelDesign design;
    LevelFigures figures;
    int difficulty = 1;
    std::string key;
    std::string text;
};

// Makes levels that can be played: each cup is drawn from the seeded generator and proved by the
// solver under the level's turning rule (and, where the difficulty asks for it, proved to need
// turning); a cup that fails is drawn again, after a number of failures with a little less to
// fit. A level's draws depend only on the seed, its number and its difficulty, so the same request
// always makes the same levels.
class LevelGenerator {
public:
    static GeneratedLevel Generate(uint32_t seed, int number, int difficulty, bool turning,
                                   int solutionsCap = LevelDifficulty::SOLUTIONS_CAP,
                                   SolverLimits limits = {});
    // Each level is handed to `made` as soon as it is ready.
    static std::vector<GeneratedLevel> Generate(const GenerateRequest& request,
                                                const std::function<void(const GeneratedLevel&)>& made = {});
};

}  // namespace tidora
