#include "app/HeadlessRunner.h"

#include <fstream>
#include <ostream>

#include "app/Application.h"
#include "app/DeveloperPopups.h"
#include "app/RunRecorder.h"
#include "platform/log/Log.h"

namespace tidora {

namespace {

// Start-up that has not finished after this long is reported as stuck.
constexpr int MAX_STARTUP_FRAMES = 60 * 120;

void PrintSummary(const Application& application, Application& app, const RunRecorder& recorder,
                  std::ostream& out) {
    size_t warnings = 0;
    size_t errors = 0;
    for (const auto& line : recorder.LogLines()) {
        warnings += line.severity == LogSeverity::Warning;
        errors += line.severity == LogSeverity::Error;
    }
    const uint64_t frames = app.Loop().FrameCount();
    out << "Tidora, headless: " << frames << " frames (" << app.Loop().Time() << " s of game time)\n";
    out << "  start-up: "
        << (application.IsStartupFinished() ? "finished, loading screen hidden" : "not finished") << "\n";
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
    Log::SetConsoleEnabled(false);
    ApplicationSettings settings;
    settings.dataDir = options.dataDir;
    settings.assetsDir = options.assetsDir;
    Application application(std::move(settings));
    RunRecorder recorder(application);
    const Disposable popup = ShowPopupAfterStartup(application, options.popup);
    application.Start();

    if (options.frames) {
        application.Loop().RunFrames(*options.frames);
    } else {
        application.Loop().RunUntil([&] { return application.IsStartupFinished(); }, MAX_STARTUP_FRAMES);
    }

    PrintSummary(application, application, recorder, out);
    int exitCode = 0;
    if (!options.reportPath.empty()) {
        std::ofstream file(options.reportPath);
        file << recorder.Report().dump(2) << "\n";
        if (!file) {
            out << "Could not write the report to " << options.reportPath << "\n";
            exitCode = 1;
        } else {
            out << "  report: " << options.reportPath << "\n";
        }
    }
    Log::SetConsoleEnabled(true);
    if (!options.frames && !application.IsStartupFinished()) {
        return 2;
    }
    return exitCode;
}

}  // namespace tidora
