#pragma once

// The real program in an offscreen window under the fixed clock, for tests that play or draw the
// game as a player sees it. Run it in a forked child that leaves with _exit: the GL driver keeps
// allocations until the process ends, which is not what the leak check is about.

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "app/Application.h"
#include "app/RunOptions.h"
#include "app/WindowRunner.h"
#include "backends/window/SdlGameWindow.h"

namespace tidora::test {

// The exit code of a child whose window could not open (the test is skipped then).
constexpr int NO_WINDOW = 2;

class OffscreenGame {
public:
    // Saved data in `dataDir`; the game is not started yet.
    explicit OffscreenGame(const std::filesystem::path& dataDir) {
        m_options.dataDir = dataDir.string();
        // A screenshot run: an offscreen window is enough and the clock takes fixed steps.
        m_options.screenshotPath = (dataDir / "unused.png").string();
        m_game = std::make_unique<WindowedGame>(m_options, m_window, m_out, nullptr);
        m_game->OnApplicationCreated([this](Application& created) { m_app = &created; });
    }

    // Opens the window and starts the application; false when no window can open.
    bool Start() { return m_game->Start() && m_app != nullptr; }
    void Frame() { m_game->Frame(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Frames until `condition` holds after one (false after `frames`).
    bool RunUntil(const std::function<bool()>& condition, int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (condition()) {
                return true;
            }
        }
        return false;
    }

    Application& App() { return *m_app; }
    SdlGameWindow& Window() { return m_window; }

private:
    SdlGameWindow m_window;
    RunOptions m_options;
    std::ostringstream m_out;
    std::unique_ptr<WindowedGame> m_game;
    Application* m_app = nullptr;
};

// Runs `body` in a forked child and answers its exit code (-1 when it did not exit normally).
inline int RunInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tidora::test
