#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "platform/reactive/Disposable.h"
#include "platform/window/IGameWindow.h"

namespace tidora {

class Application;
class CupPlayer;
class IAudioDevice;
class RecordingTouchSource;
class ScriptedTouchSource;

// The application in a window, one frame at a time, for a host that owns the loop: the desktop
// runs it until the window closes, a browser page calls it from its animation frames.
class WindowedGame {
public:
    // Sounds play on `audio` (none when null); `out` receives what the player should read.
    WindowedGame(const RunOptions& options, IGameWindow& window, std::ostream& out, IAudioDevice* audio);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Called with the application once it exists, before it starts (a host's own observers).
    void OnApplicationCreated(std::function<void(Application&)> observer) {
        m_onCreated = std::move(observer);
    }
    // Opens the window and starts the application (or the content preview `--scene` asks for);
    // false, after writing why to `out`, when it cannot.
    bool Start();
    // One frame in real time (one fixed step with `--fixed-step`): events, the frame loop, drawing
    // and presenting. False once the window has closed or the `--frames` asked for have run.
    bool Frame();
    // `--screenshot`: the asked frames under the fixed step, then the picture. Returns the exit code.
    int TakeScreenshot();
    // `--record`: writes the touches recorded so far as a touch script; true when nothing was asked
    // for, false (after writing why to `out`) when the file cannot be written.
    bool WriteRecording();

private:
    const RunOptions& m_options;
    IGameWindow& m_window;
    std::ostream& m_out;
    IAudioDevice* m_audio;
    std::function<void(Application&)> m_onCreated;
    std::unique_ptr<Application> m_application;
    Disposable m_touches;
    Disposable m_dressing;
    Disposable m_popup;
    // `--record`: the recording source between the window's touches and the input.
    std::unique_ptr<RecordingTouchSource> m_recording;
    // `--autoplay-cups`: the built-in player's finger and the player.
    std::unique_ptr<ScriptedTouchSource> m_autoplayTouches;
    std::unique_ptr<CupPlayer> m_cupPlayer;
    Disposable m_autoplay;
};

// Runs the application in `window`: real time until the window closes (then `--record`'s script is
// written), or, with `--screenshot`,
// exactly `--frames` frames (default 1) under the fixed step, then writes the picture and quits.
// Sounds play on `audio` (none when null). Returns the program's exit code.
int RunWindowed(const RunOptions& options, IGameWindow& window, std::ostream& out,
                IAudioDevice* audio = nullptr);

}  // namespace tidora
