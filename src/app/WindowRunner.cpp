#include "app/WindowRunner.h"

#include <ostream>

#include "app/Application.h"
#include "app/AssetsFolder.h"
#include "app/ContentPreview.h"
#include "app/CupPlayer.h"
#include "app/DeveloperPopups.h"
#include "app/GameScene.h"
#include "app/StartScene.h"
#include "app/StartSceneLook.h"
#include "platform/camera/Camera.h"
#include "platform/input/FingerInput.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace tidora {

namespace {

// The game scene gets its camera and a canvas for what its modules show.
void DressGameScene(SceneManager& scenes) {
    SceneObject* root = scenes.FindObject("GameRoot");
    if (!root || root->GetComponentInChildren<Camera>(true)) {
        return;
    }
    SceneObject& cameraObject = root->CreateChild("MainCamera");
    cameraObject.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
    cameraObject.GetTransform().SetPosition({0, 3, -9});
    cameraObject.GetTransform().SetEulerAngles({15, 0, 0});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(40);
    camera.SetClearFlags(CameraClearFlags::Skybox);
    root->AddComponent<Canvas>();
    if (SceneObject* title = root->FindChild("Title")) {
        StyleText(*title, {0.5f, 0.88f}, {900, 140}, {}, 96);
    }
}

}  // namespace

WindowedGame::WindowedGame(const RunOptions& options, IGameWindow& window, std::ostream& out,
                           IAudioDevice* audio)
    : m_options(options), m_window(window), m_out(out), m_audio(audio) {}

WindowedGame::~WindowedGame() = default;

bool WindowedGame::Start() {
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
    appSettings.clock = screenshot || m_options.fixedStep ? ClockMode::FixedStep : ClockMode::RealTime;
    appSettings.dataDir = m_options.dataDir;
    appSettings.assetsDir = m_options.assetsDir;
    appSettings.randomSeed = m_options.seed;
    appSettings.audioDevice = m_audio;
    m_application = std::make_unique<Application>(std::move(appSettings));
    Application& application = *m_application;
    if (m_onCreated) {
        m_onCreated(application);
    }
    m_window.Attach(application.GetEngine());
    m_window.UseAssets(application.Assets());
    m_touches = application.Input().AddSource(m_window.Touches());
    m_dressing = application.Scenes().EventSceneLoaded.Subscribe([&application](Scene scene, LoadSceneMode) {
        if (scene.Name() == GameScene::NAME) {
            DressGameScene(application.Scenes());
        }
    });
    application.Loop().SetTargetFrameRate(60);
    m_popup = ShowPopupAfterStartup(application, m_options.popup);
    if (m_options.autoplay) {
        m_autoplayTouches = std::make_unique<ScriptedTouchSource>(application.Input());
        m_cupPlayer = std::make_unique<CupPlayer>(application, *m_autoplayTouches);
        m_autoplay = application.Loop().EveryUpdate([this] { m_cupPlayer->OnFrame(); });
    }
    if (m_options.scene.empty()) {
        application.Start();
    } else if (!PreviewContent(application, m_options.scene)) {
        m_out << "Could not show '" << m_options.scene << "'.\n";
        return false;
    }
    return true;
}

bool WindowedGame::Frame() {
    if (!m_window.PumpEvents()) {
        return false;
    }
    m_application->Loop().RunFrame();
    m_window.Render(m_application->Scenes());
    m_window.Present();
    return !m_options.frames || static_cast<int>(m_application->Loop().FrameCount()) < *m_options.frames;
}

int WindowedGame::TakeScreenshot() {
    const int frames = m_options.frames.value_or(1);
    for (int i = 0; i < frames; ++i) {
        m_window.PumpEvents();
        m_application->Loop().RunFrame();
        m_window.Render(m_application->Scenes());
    }
    const bool saved = m_window.SaveScreenshot(m_options.screenshotPath);
    m_out << (saved ? "Screenshot written to " : "Could not write the screenshot to ")
          << m_options.screenshotPath << " after " << frames << " frames\n";
    return saved ? 0 : 1;
}

int RunWindowed(const RunOptions& options, IGameWindow& window, std::ostream& out, IAudioDevice* audio) {
    WindowedGame game(options, window, out, audio);
    if (!game.Start()) {
        return 1;
    }
    if (!options.screenshotPath.empty()) {
        return game.TakeScreenshot();
    }
    while (game.Frame()) {
    }
    Log::Info("Window closed");
    return 0;
}

}  // namespace tidora
