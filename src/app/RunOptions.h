#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/random/Random.h"

namespace tidora {

// `tidora levels check [FILES...]`: check the given level templates, or every level of the list.
struct LevelsCheckRequest {
    bool requested = false;
    std::vector<std::string> files;
    std::optional<int> solutionsCap;  // --solutions: count arrangements up to this (0: do not count)
};

// What the `tidora` program was asked to do.
struct RunOptions {
    bool headless = false;
    bool hasWindowQuery = false;  // --has-window: answer whether a window can open, then quit
    std::optional<int> frames;    // run exactly this many frames instead of until start-up ends
    std::optional<int> levels;    // headless: play this many levels through the menu, then stop
    std::string dataDir;          // empty: the user's data folder
    std::string reportPath;       // empty: no report file
    std::string assetsDir;        // empty: the built-in assets folder
    std::string popup;            // developer: show this popup once start-up has finished
    std::string screenshotPath;   // --screenshot: render --frames frames in a window, write a PNG, quit
    bool fixedStep = false;       // --fixed-step: each frame in a window is one fixed step of game time
    bool autoplay = false;        // --autoplay (or --levels): headless, the built-in player plays the game
    // --autoplay-cups (developer): in a window, the built-in player plays the cups.
    bool autoplayCups = false;
    // --script: replay this touch script headless.
    std::string scriptPath;
    // --record: write the touches of the run (the window's, or the built-in player's) as a touch script.
    std::string recordPath;
    uint32_t seed = Random::DEFAULT_SEED;  // the random generator's seed: one seed, one game
    std::string scene;                     // --scene: show this scene or template asset instead of the game
    LevelsCheckRequest levelsCheck;

    // `tidora levels generate`: write new level files, every cup proved solvable.
    struct LevelsGenerate {
        bool requested = false;
        uint32_t seed = 0;
        int count = 0;
        int firstIndex = 1;
        std::optional<int> difficulty;  // the first level's; default: its index
        std::string outDir;
        bool overwrite = false;  // replace level files already in the folder
    };
    LevelsGenerate levelsGenerate;
};

// Parses the command line. On --help or an error it prints and returns the exit code to use.
struct ParsedOptions {
    RunOptions options;
    std::optional<int> exitCode;
};
ParsedOptions ParseRunOptions(int argc, const char* const* argv);

}  // namespace tidora
