#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/levels/CupProof.h"
#include "app/levels/LevelListRules.h"
#include "app/levels/LevelProblem.h"
#include "app/levels/LevelRules.h"

namespace tidora {

class Application;
class ContentErrorCapture;
class CupController;
class GameConfig;
class GameCoreConfig;

// `tidora levels check [FILES...]`: loads each level as the game does, holds it and its cups to
// the rules a level must keep and proves every cup solvable. Each problem is one line
// ("FILE: JSON-PATH: message"); each cup gets a line of its figures; a count line ends the run.
struct LevelCheckOptions {
    std::string assetsDir;           // empty: the built-in content
    std::vector<std::string> files;  // empty: every level of the game's list
    int solutionsCap = DEFAULT_SOLUTIONS_CAP;
};

struct LevelCheckCounts {
    size_t levels = 0;
    size_t cups = 0;
    size_t problems = 0;
};

// Checks levels with one headless application (in-memory preferences, nothing saved).
class LevelChecker {
public:
    explicit LevelChecker(const LevelCheckOptions& options, std::ostream& out);
    ~LevelChecker();
    LevelChecker(const LevelChecker&) = delete;
    LevelChecker& operator=(const LevelChecker&) = delete;

    // Called for each built level once its rules are checked, and for each proved cup (still
    // initialised, its decorations laid) before it is de-initialised.
    std::function<void(const LevelParts&)> onLevel;
    std::function<void(CupController&, const CupProof&)> onCup;

    // Checks the files of the options, or the game's list and all its levels; prints as it goes.
    // 0 when no problem was found, else 1.
    int Run();

    // The game's list as read, with its problems (also printed and counted).
    std::vector<ListedLevel> CheckList();
    // One level template; `listIndex` decides whether its items may turn (none: they may).
    void CheckLevel(const std::filesystem::path& file, std::optional<size_t> listIndex);

    const LevelProblems& Problems() const { return m_problems; }
    // The levels the list plays, once Run has checked the list.
    const std::vector<ListedLevel>& Listed() const { return m_listed; }
    const LevelCheckCounts& Counts() const { return m_counts; }
    Application& App() { return *m_application; }

private:
    void Report(LevelProblems problems);
    bool TurningAllowed(size_t listIndex) const;

    LevelCheckOptions m_options;
    std::ostream& m_out;
    std::unique_ptr<ContentErrorCapture> m_errors;
    std::unique_ptr<Application> m_application;
    std::shared_ptr<GameCoreConfig> m_core;
    std::shared_ptr<GameConfig> m_game;
    std::string m_coreFile;
    LevelProblems m_problems;
    LevelCheckCounts m_counts;
    std::vector<ListedLevel> m_listed;
};

int RunLevelCheck(const LevelCheckOptions& options, std::ostream& out);

}  // namespace tidora
