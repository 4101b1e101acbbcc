#include <iostream>

#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"

#if !TIDORA_WEB
#include "app/AssetsFolder.h"
#include "app/levels/LevelsGenerateCommand.h"
#endif

#if TIDORA_WEB
#include <string>

#include "app/Application.h"
#include "app/MenuWatch.h"
#include "app/PopupWatch.h"
#include "app/WindowRunner.h"
#include "backends/audio/OpenAlAudioDevice.h"
#include "backends/web/BrowserFrames.h"
#include "backends/web/PageReport.h"
#include "backends/web/WebGameWindow.h"
#else
#include "app/levels/LevelCheck.h"
#endif
#if !TIDORA_WEB && TIDORA_HAS_WINDOW
#include "app/WindowRunner.h"
#include "backends/audio/OpenAlAudioDevice.h"
#include "backends/window/SdlGameWindow.h"
#endif

#if TIDORA_WEB
namespace {
tidora::Application* running = nullptr;  // the page's game, once made
}  // namespace

// In a page, main only starts the game: the browser runs its frames after main has returned, so
// the game and its window live on the heap for as long as the page does.
int main(int argc, char** argv) {
    auto* parsed = new tidora::ParsedOptions(tidora::ParseRunOptions(argc, argv));
    if (parsed->exitCode) {
        return *parsed->exitCode;
    }
    // The browser starts the sound once the player first touches the page.
    auto* audio = new tidora::OpenAlAudioDevice();
    auto* window = new tidora::WebGameWindow();
    auto* game = new tidora::WindowedGame(parsed->options, *window, std::cout, audio);
    game->OnApplicationCreated([](tidora::Application& application) {
        auto* scenes = new tidora::Disposable();
        *scenes =
            application.Scenes().EventSceneLoaded.Subscribe([](tidora::Scene scene, tidora::LoadSceneMode) {
                tidora::TellPage("scene-loaded", scene.Name());
            });
        auto* popups = new tidora::Disposable();
        *popups = tidora::WatchPopups(application, tidora::TellPage);
        auto* menu = new tidora::Disposable();
        *menu = tidora::WatchMenu(application, tidora::TellPage);
        running = &application;
    });
    if (!game->Start()) {
        return 1;
    }
    tidora::RunOnAnimationFrames([game] {
        if (game->Frame()) {
            return true;
        }
        // `--frames` ran out: the canvas keeps the last frame drawn.
        tidora::TellPage("stopped", std::to_string(running->Loop().FrameCount()));
        return false;
    });
    return 0;
}
#else

int main(int argc, char** argv) {
    const tidora::ParsedOptions parsed = tidora::ParseRunOptions(argc, argv);
    if (parsed.exitCode) {
        return *parsed.exitCode;
    }
    tidora::RunOptions options = parsed.options;
    if (options.levelsCheck.requested) {
        tidora::LevelCheckOptions check{options.assetsDir, options.levelsCheck.files};
        check.solutionsCap = options.levelsCheck.solutionsCap.value_or(check.solutionsCap);
        return tidora::RunLevelCheck(check, std::cout);
    }
    if (options.levelsGenerate.requested) {
        return tidora::RunLevelsGenerate(
            options.levelsGenerate, tidora::ResolveAssetsFolder(options.assetsDir), std::cout, std::cerr);
    }
    // The built-in player and a touch script replay play headless, display or not.
    options.headless = options.headless || options.autoplay || !options.scriptPath.empty();
#if TIDORA_HAS_WINDOW
    if (options.hasWindowQuery) {
        return tidora::SdlGameWindow::CanOpen() ? 0 : 1;
    }
    if (!options.headless && options.screenshotPath.empty() && !tidora::SdlGameWindow::CanOpen()) {
        std::cout << "No display with OpenGL 3.3 here; running headless.\n";
    } else if (!options.headless) {
        tidora::OpenAlAudioDevice audio;
        tidora::SdlGameWindow window;
        return tidora::RunWindowed(options, window, std::cout, &audio);
    }
#else
    // This build has no window backend: it cannot open a window.
    if (options.hasWindowQuery) {
        return 1;
    }
    if (!options.headless) {
        std::cout << "This build has no window; running headless.\n";
    }
#endif
    return tidora::RunHeadless(options, std::cout);
}
#endif
