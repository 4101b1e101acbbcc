#include "app/HeadlessRunner.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>

#include "app/Application.h"
#include "app/AssetsFolder.h"
#include "app/ContentPreview.h"
#include "app/DeveloperPopups.h"
#include "app/MenuPlayer.h"
#include "app/RunRecorder.h"
#include "platform/log/Log.h"

namespace tidora {

namespace {

// Start-up that has not finished after this long is reported as stuck.
constexpr int MAX_STARTUP_FRAMES = 60 * 120;
// The same for a level played from the menu.
constexpr int MAX_LEVEL_FRAMES = 60 * 300;

// Writes all of `text` and closes the file, so that a full disk shows here and not later.
bool WriteTextFile(const std::string& path, const std::string& text, std::string& failure) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        failure = std::strerror(errno);
        return false;
    }
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        failure = std::strerror(written ? errno : writeError);
        return false;
    }
    return true;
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
    for (const auto& line : recorder.LogLines()) {
        if (line.severity != LogSeverity::Info) {
            out << "    " << (line.severity == LogSeverity::Error ? "error: " : "warning: ") << line.text
                << "\n";
        }
    }
}

}  // namespace

int RunHeadless(const RunOptions& options, std::ostream& out) {
    if (!CheckAssetsFolder(ResolveAssetsFolder(options.assetsDir), out)) {
        return 1;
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
    recorder.Watch(application);
    const Disposable popup = ShowPopupAfterStartup(application, options.popup);
    if (!options.scene.empty()) {
        // Content on its own: build it, run the frames asked for, and say what the log said.
        const bool shown = PreviewContent(application, options.scene);
        application.Loop().RunFrames(options.frames.value_or(1));
        PrintSummary(application, recorder, out);
        Log::SetConsoleEnabled(true);
        const bool clean = std::none_of(recorder.LogLines().begin(), recorder.LogLines().end(),
                                        [](const auto& line) { return line.severity == LogSeverity::Error; });
        return shown && clean ? 0 : 1;
    }
    std::optional<MenuPlayer> player;
    if (options.levels) {
        player.emplace(application);
    }
    application.Start();

    bool levelsPlayed = true;
    if (options.frames) {
        application.Loop().RunFrames(*options.frames);
    } else if (player) {
        const int levels = *options.levels;
        levelsPlayed = application.Loop().RunUntil(
            [&] { return player->LevelsCompleted() >= levels && player->IsAtMenu(); },
            MAX_STARTUP_FRAMES + levels * MAX_LEVEL_FRAMES);
    } else {
        application.Loop().RunUntil([&] { return application.IsStartupFinished(); }, MAX_STARTUP_FRAMES);
    }

    PrintSummary(application, recorder, out);
    if (player) {
        out << "  levels completed: " << player->LevelsCompleted() << " of " << *options.levels << " ("
            << player->Taps() << " taps on the menu's play control, " << player->ResultTaps()
            << " on the result screen)\n";
        out << "  items placed in cups: " << player->ItemsPlaced() << "\n";
    }
    int exitCode = 0;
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
    if (!options.frames && (!application.IsStartupFinished() || !levelsPlayed)) {
        return 2;
    }
    return exitCode;
}

}  // namespace tidora
