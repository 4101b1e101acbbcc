/*
 * Builds the application from the run options, drives its loop without a window and turns what the
 * recorder gathered into console text, files and an exit code. A content preview takes a short way
 * out before the application is started. Otherwise one rule sets the length of the run: a frame
 * count first, then a replay, then the built-in player, and finally the end of start-up. Console
 * logging is off from just before the application is built, and both ways out after that point
 * switch it on again.
 */
#include "app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <ostream>

#include "app/Application.h"
#include "app/AssetsFolder.h"
#include "app/ContentPreview.h"
#include "app/DeveloperPopups.h"
#include "app/GameSceneDressing.h"
#include "app/MenuPlayer.h"
#include "app/RunRecorder.h"
#include "app/TextFile.h"
#include "data/user/User.h"
#include "gamecore/config/GameCoreConfig.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptSource.h"
#include "platform/log/Log.h"

namespace tidora {

namespace {

// Start-up that has not finished after this long is reported as stuck.
constexpr int MAX_STARTUP_FRAMES = 60 * 120;
// The same for a level played from the menu.
constexpr int MAX_LEVEL_FRAMES = 60 * 300;
// Frames a replay runs on after the last touch of its script, for what the touches set going.
constexpr int SCRIPT_SETTLE_FRAMES = 60 * 5;

// The touch script `--script` names, or why it cannot be replayed.
bool LoadTouchScript(const std::string& path, TouchScript& script, std::ostream& out) {
    std::string text;
    std::string failure;
    // Reading and parsing share one failure text but print different messages, so the user can
    // tell a file that cannot be read from one whose content is not a valid script.
    if (!ReadTextFile(path, TouchScript::MAX_TEXT_BYTES, text, failure)) {
        out << "Could not read the touch script " << path << ": " << failure << "\n";
        return false;
    }
    if (!ParseTouchScript(text, script, failure)) {
        out << "The touch script " << path << " cannot be replayed: " << failure << "\n";
        return false;
    }
    return true;
}

// The number of levels in the game's list; 0 before the game core is there.
int LevelListSize(Application& application) {
    const auto config = application.ProjectContainer().TryResolve<GameCoreConfig>();
    // A config that is there but has no level list also counts as 0.
    return config && config->m_levelsConfig ? static_cast<int>(config->m_levelsConfig->Levels.size()) : 0;
}

void PrintLevels(const RunRecorder& recorder, std::ostream& out) {
    for (const LevelRecorder::Record& level : recorder.Levels()) {
        // Completion is tested before the end of the record: a level whose complete state was
        // entered prints "completed" even if the run stopped before the menu came back. A level
        // from frame 300 to frame 1500 prints 1200 frames.
        out << "    " << (level.levelId.empty() ? std::string("(no level)") : level.levelId) << " (index "
            << level.index << "): "
            << (level.completed ? "completed"
                : level.ended   ? "not completed"
                                : "unfinished")
            << ", " << level.lastFrame - level.firstFrame << " frames, " << level.endTime - level.startTime
            << " s, " << level.moves << " moves, " << level.turns << " turns, " << level.scrolls
            << " scrolls, " << std::llround(level.coinsAtEnd - level.coinsAtStart) << " coins, "
            << level.log.size() << " warnings and errors\n";
    }
}

void PrintStoredProgress(Application& application, std::ostream& out) {
    const auto user = application.ProjectContainer().TryResolve<User>();
    // The user can be there before its data is; nothing is printed until both are.
    if (user && user->Data()) {
        out << "  stored progress: level index " << user->Data()->CurrentLevelIndex.Value() << ", "
            << user->CoinsCount() << " coins\n";
    }
}

void PrintSummary(Application& app, const RunRecorder& recorder, std::ostream& out) {
    const size_t warnings = recorder.Count(LogSeverity::Warning);
    const size_t errors = recorder.Count(LogSeverity::Error);
    const uint64_t frames = app.Loop().FrameCount();
    out << "Tidora, headless: " << frames << " frames (" << app.Loop().Time() << " s of game time)\n";
    out << "  start-up: " << (app.IsStartupFinished() ? "finished, loading screen hidden" : "not finished")
        << "\n";
    out << "  loading targets:";
    for (const auto& point : recorder.TargetProgress()) {
        out << " " << point.value << " (frame " << point.frame << ")";
    }
    out << "\n";
    // The last shown value is read with back(), which needs a list that is not empty.
    if (!recorder.ShownProgress().empty()) {
        out << "  loading bar last showed " << recorder.ShownProgress().back().value << "\n";
    }
    out << "  scenes loaded:";
    for (int i = 0; i < app.Scenes().SceneCount(); ++i) {
        out << " " << app.Scenes().GetSceneAt(i).Name();
    }
    out << "\n";
    out << "  log: " << recorder.LogLines().size() << " lines, " << warnings << " warnings, " << errors
        << " errors\n";
    // Info lines are only counted in the total above; warnings and errors are printed in full, in
    // the order they were logged.
    for (const auto& line : recorder.LogLines()) {
        if (line.severity != LogSeverity::Info) {
            out << "    " << (line.severity == LogSeverity::Error ? "error: " : "warning: ") << line.text
                << "\n";
        }
    }
}

}  // namespace

int RunHeadless(const RunOptions& options, std::ostream& out) {
    // The assets folder and the touch script are checked before the console log is switched off
    // and the application is built, so these failures can return 1 with nothing to restore.
    if (!CheckAssetsFolder(ResolveAssetsFolder(options.assetsDir), out)) {
        return 1;
    }
    std::optional<TouchScript> script;
    if (!options.scriptPath.empty()) {
        script.emplace();
        if (!LoadTouchScript(options.scriptPath, *script, out)) {
            return 1;
        }
    }
    Log::SetConsoleEnabled(false);
    // Made before the application, so that what building it logs (a damaged store moved aside, a
    // data folder that cannot be used) is in the summary and the report.
    RunRecorder recorder;
    ApplicationSettings settings;
    settings.dataDir = options.dataDir;
    settings.randomSeed = options.seed;
    settings.assetsDir = options.assetsDir;
    Application application(std::move(settings));
    // Watching needs a finished application, so it comes after construction, but before the
    // preview or the start so that the recorder sees both.
    recorder.Watch(application);
    // This handle and the dressing, replay and player below are declared after the application, so
    // they are destroyed before it. Keep that order: the player, for one, holds a reference to the
    // application.
    const Disposable popup = ShowPopupAfterStartup(application, options.popup);
    if (!options.scene.empty()) {
        // Content on its own: build it, run the frames asked for, and say what the log said.
        const bool shown = PreviewContent(application, options.scene);
        // One frame is enough for a preview unless more are asked for.
        application.Loop().RunFrames(options.frames.value_or(1));
        PrintSummary(application, recorder, out);
        Log::SetConsoleEnabled(true);
        const bool clean = std::none_of(recorder.LogLines().begin(), recorder.LogLines().end(),
                                        [](const auto& line) { return line.severity == LogSeverity::Error; });
        // A preview passes only if the content was shown and no error was logged; warnings do not
        // fail it. Exit code 2 is not used here.
        return shown && clean ? 0 : 1;
    }
    // As in a window, so that a run here and one there see touches the same way.
    const Disposable dressing = DressGameSceneOnLoad(application);
    std::optional<TouchScriptSource> replay;
    if (script) {
        // The positions are the recorded screen's.
        application.GetEngine().ShowWholeDrawable(script->screenWidth, script->screenHeight);
        replay.emplace(application.Input(), *script);
    }
    std::optional<MenuPlayer> player;
    if (options.autoplay || options.levels) {
        // Made before the start so that its frame handler is in place from the first frame. Its
        // touches are recorded only if there is a file to write them to.
        player.emplace(application, true, !options.recordPath.empty());
    }
    // The clock starts after the application is built and stops before the summary is printed, so
    // the speed covers the start and the frames, not construction or file writing.
    const auto wallStart = std::chrono::steady_clock::now();
    application.Start();

    bool levelsPlayed = true;
    int levelsToPlay = 0;
    // An exact frame count wins over the other rules. A replay or player made above still acts
    // during those frames, but does not decide when the run ends.
    if (options.frames) {
        application.Loop().RunFrames(*options.frames);
    } else if (replay) {
        // The frame limit ends the wait even if the replay does not report that it is finished.
        // With the last touch at frame 900, at most 901 frames run here, then 300 more to settle.
        application.Loop().RunUntil([&] { return replay->IsFinished(); },
                                    static_cast<int>(script->LastFrame()) + 1);
        application.Loop().RunFrames(SCRIPT_SETTLE_FRAMES);
    } else if (player) {
        // The player's run has two stages because the size of the level list can be read only once
        // start-up has put the game core's config into the container.
        levelsPlayed =
            application.Loop().RunUntil([&] { return application.IsStartupFinished(); }, MAX_STARTUP_FRAMES);
        // Without --levels, every level of the list once.
        levelsToPlay = options.levels.value_or(LevelListSize(application));
        // If start-up got stuck, the second stage is skipped. Its limit grows with the levels: for
        // 3 levels it is 7200 + 3 * 18000 = 61200 frames. Waiting for the menu as well as the
        // count lets the last level's record close, since entering the menu state is what ends it.
        levelsPlayed = levelsPlayed &&
                       application.Loop().RunUntil(
                           [&] { return player->LevelsCompleted() >= levelsToPlay && player->IsAtMenu(); },
                           MAX_STARTUP_FRAMES + levelsToPlay * MAX_LEVEL_FRAMES);
    } else {
        application.Loop().RunUntil([&] { return application.IsStartupFinished(); }, MAX_STARTUP_FRAMES);
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    PrintSummary(application, recorder, out);
    if (player) {
        out << "  levels completed: " << player->LevelsCompleted() << " of " << levelsToPlay << " ("
            << player->Taps() << " taps on the menu's play control, " << player->ResultTaps()
            << " on the result screen)\n";
        out << "  items placed in cups: " << player->ItemsPlaced() << "\n";
    }
    if (replay) {
        out << "  touch script: " << script->frames.size() << " frames with touches, the last at frame "
            << script->LastFrame() << "\n";
    }
    if (!recorder.Levels().empty()) {
        out << "  levels played:\n";
        PrintLevels(recorder, out);
    }
    // The speed is game time over wall time: 120 s of game time in 4 s prints 30x. The tiny lower
    // bound on the wall time keeps the division away from zero.
    if (player || replay) {
        // Wall time goes to the console only: the report stays the same from run to run.
        out << "  speed: " << application.Loop().Time() << " s of game time in " << wallSeconds
            << " s of wall time (" << application.Loop().Time() / std::max(wallSeconds, 1e-9) << "x)\n";
    }
    PrintStoredProgress(application, out);
    int exitCode = 0;
    if (!options.recordPath.empty()) {
        TouchScript recorded;
        // Without a player the file is still written, as a script with no touches that carries
        // this run's screen size.
        recorded.screenWidth = application.GetEngine().GetScreen().Width();
        recorded.screenHeight = application.GetEngine().GetScreen().Height();
        if (player && player->RecordedTouches()) {
            // The player's script replaces the whole object, screen size included.
            recorded = *player->RecordedTouches();
        }
        std::string failure;
        if (WriteTextFile(options.recordPath, TouchScriptText(recorded), failure)) {
            out << "  touches recorded: " << options.recordPath << " (" << recorded.frames.size()
                << " frames with touches)\n";
        } else {
            out << "Could not write the touch script to " << options.recordPath << ": " << failure << "\n";
            // A failed write does not stop the run's output: the report below is still tried, and
            // the code is returned at the end.
            exitCode = 1;
        }
    }
    if (!options.reportPath.empty()) {
        std::string failure;
        if (WriteTextFile(options.reportPath, recorder.ReportText() + "\n", failure)) {
            out << "  report: " << options.reportPath << "\n";
        } else {
            out << "Could not write the report to " << options.reportPath << ": " << failure << "\n";
            exitCode = 1;
        }
    }
    Log::SetConsoleEnabled(true);
    // A replay runs as long as its script says, like --frames.
    if (!options.frames && !replay && (!application.IsStartupFinished() || !levelsPlayed)) {
        // This is decided before the file errors, so a run that both got stuck and failed to write
        // a file returns 2, not 1.
        return 2;
    }
    return exitCode;
}

}  // namespace tidora
