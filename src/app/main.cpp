#include <iostream>

#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"

#if TIDORA_HAS_WINDOW
#include "app/WindowRunner.h"
#include "backends/audio/OpenAlAudioDevice.h"
#include "backends/window/SdlGameWindow.h"
#endif

int main(int argc, char** argv) {
    const tidora::ParsedOptions parsed = tidora::ParseRunOptions(argc, argv);
    if (parsed.exitCode) {
        return *parsed.exitCode;
    }
    const tidora::RunOptions& options = parsed.options;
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
