/*
 * Runs the application inside a window the caller supplies. Start opens the window, creates the
 * application and connects touches, dressing, popup and the optional automatic player; Frame and
 * TakeScreenshot then drive the same loop, one step per call or a fixed number in a row. Both use
 * the application without checking for it, so Start must have returned true first. RunWindowed
 * picks between the two and turns the outcome into an exit code.
 */
#include "app/WindowRunner.h"

#include <ostream>

#include "app/Application.h"
#include "app/AssetsFolder.h"
#include "app/ContentPreview.h"
#include "app/CupPlayer.h"
#include "app/DeveloperPopups.h"
#include "app/GameSceneDressing.h"
#include "app/StartScene.h"
#include "app/TextFile.h"
#include "platform/input/FingerInput.h"
#include "platform/input/RecordingTouchSource.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

// The options, the window and the stream are kept by reference, so they must outlive the game.
WindowedGame::WindowedGame(const RunOptions& options, IGameWindow& window, std::ostream& out,
                           IAudioDevice* audio)
    : m_options(options), m_window(window), m_out(out), m_audio(audio) {}

// Defined here because the unique_ptr members need their types complete, and the header only
// declares them.
WindowedGame::~WindowedGame() = default;

bool WindowedGame::Start() {
    // Checked first, so a missing assets folder ends the start before a window opens.
    if (!CheckAssetsFolder(ResolveAssetsFolder(m_options.assetsDir), m_out)) {
        return false;
    }
    const bool screenshot = !m_options.screenshotPath.empty();
    WindowSettings settings;
    settings.offscreenAllowed = screenshot;
    settings.vsync = !screenshot;  // fixed-step frames are not paced by the display
    if (!m_window.Open(settings)) {
        m_out << "No window could open.\n";
        return false;
    }
    ApplicationSettings appSettings;
    // A recording replays frame for frame only when every frame is one fixed step.
    const bool fixedStep = screenshot || m_options.fixedStep || !m_options.recordPath.empty();
    appSettings.clock = fixedStep ? ClockMode::FixedStep : ClockMode::RealTime;
    appSettings.dataDir = m_options.dataDir;
    appSettings.assetsDir = m_options.assetsDir;
    appSettings.randomSeed = m_options.seed;
    appSettings.audioDevice = m_audio;
    m_application = std::make_unique<Application>(std::move(appSettings));
    Application& application = *m_application;
    if (m_onCreated) {
        // Runs before the window is attached and before anything starts, so an observer sees the
        // application from its first frame.
        m_onCreated(application);
    }
    m_window.Attach(application.GetEngine());
    m_window.UseAssets(application.Assets());
    // Touches enter by one route: straight from the window, or through the recorder, which is
    // given the same window source.
    if (m_options.recordPath.empty()) {
        m_touches = application.Input().AddSource(m_window.Touches());
    } else {
        m_recording = std::make_unique<RecordingTouchSource>(
            application.Input(), application.GetEngine().GetScreen(), m_window.Touches());
    }
    m_dressing = DressGameSceneOnLoad(application);
    application.Loop().SetTargetFrameRate(60);
    m_popup = ShowPopupAfterStartup(application, m_options.popup);
    if (m_options.autoplayCups) {
        m_autoplayTouches = std::make_unique<ScriptedTouchSource>(application.Input());
        m_cupPlayer = std::make_unique<CupPlayer>(application, *m_autoplayTouches);
        // The callback uses m_cupPlayer through this object. m_autoplay is declared after the
        // player in the class, so it is destroyed first and the callback goes before what it
        // calls.
        m_autoplay = application.Loop().EveryUpdate([this] { m_cupPlayer->OnFrame(); });
    }
    // A content preview takes the place of the normal start; the two are never both run.
    if (m_options.scene.empty()) {
        application.Start();
    } else if (!PreviewContent(application, m_options.scene)) {
        m_out << "Could not show '" << m_options.scene << "'.\n";
        return false;
    }
    return true;
}

bool WindowedGame::Frame() {
    // Events come first, so a closed window ends the run without another frame, and touches pumped
    // now are there for this frame's update.
    if (!m_window.PumpEvents()) {
        return false;
    }
    m_application->Loop().RunFrame();
    m_window.Render(m_application->Scenes());
    m_window.Present();
    // With a limit of 3 the call that brings the count to 3 returns false. Without a limit the run
    // goes on until the window closes.
    return !m_options.frames || static_cast<int>(m_application->Loop().FrameCount()) < *m_options.frames;
}

int WindowedGame::TakeScreenshot() {
    const int frames = m_options.frames.value_or(1);
    for (int i = 0; i < frames; ++i) {
        // The result is ignored, so a close request does not cut the frame count short. Nothing is
        // presented either, because the picture is saved from what was rendered.
        m_window.PumpEvents();
        m_application->Loop().RunFrame();
        m_window.Render(m_application->Scenes());
    }
    const bool saved = m_window.SaveScreenshot(m_options.screenshotPath);
    m_out << (saved ? "Screenshot written to " : "Could not write the screenshot to ")
          << m_options.screenshotPath << " after " << frames << " frames\n";
    return saved ? 0 : 1;
}

bool WindowedGame::WriteRecording() {
    // The recorder exists only when a record path was given and Start got far enough to create it.
    if (!m_recording) {
        return true;
    }
    const TouchScript& script = m_recording->Script();
    std::string failure;
    if (!WriteTextFile(m_options.recordPath, TouchScriptText(script), failure)) {
        m_out << "Could not write the touch script to " << m_options.recordPath << ": " << failure << "\n";
        return false;
    }
    m_out << "Touches recorded: " << m_options.recordPath << " (" << script.frames.size()
          << " frames with touches, the last at frame " << script.LastFrame() << ")\n";
    return true;
}

int RunWindowed(const RunOptions& options, IGameWindow& window, std::ostream& out, IAudioDevice* audio) {
    WindowedGame game(options, window, out, audio);
    if (!game.Start()) {
        return 1;
    }
    if (!options.screenshotPath.empty()) {
        return game.TakeScreenshot();
    }
    // The condition does all the work of a frame, so the body stays empty.
    while (game.Frame()) {
    }
    Log::Info("Window closed");
    // A recording that could not be written makes the whole run fail with exit code 1.
    return game.WriteRecording() ? 0 : 1;
}

}  // namespace tidora
