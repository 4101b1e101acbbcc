#include "app/WindowRunner.h"

#include <ostream>

#include "app/Application.h"
#include "app/AssetsFolder.h"
#include "app/ContentPreview.h"
#include "app/DeveloperPopups.h"
#include "app/GameScene.h"
#include "app/StartScene.h"
#include "app/StartSceneLook.h"
#include "platform/camera/Camera.h"
#include "platform/input/FingerInput.h"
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

int RunWindowed(const RunOptions& options, IGameWindow& window, std::ostream& out, IAudioDevice* audio) {
    if (!CheckAssetsFolder(ResolveAssetsFolder(options.assetsDir), out)) {
        return 1;
    }
    const bool screenshot = !options.screenshotPath.empty();
    WindowSettings settings;
    settings.offscreenAllowed = screenshot;
    settings.vsync = !screenshot;  // fixed-step frames are not paced by the display
    if (!window.Open(settings)) {
        out << "No window could open.\n";
        return 1;
    }
    ApplicationSettings appSettings;
    appSettings.clock = screenshot ? ClockMode::FixedStep : ClockMode::RealTime;
    appSettings.dataDir = options.dataDir;
    appSettings.assetsDir = options.assetsDir;
    appSettings.randomSeed = options.seed;
    appSettings.audioDevice = audio;
    Application application(std::move(appSettings));
    window.Attach(application.GetEngine());
    window.UseAssets(application.Assets());
    FingerInput& input = application.Input();
    Disposable touches = input.AddSource(window.Touches());
    Disposable dressing = application.Scenes().EventSceneLoaded.Subscribe([&](Scene scene, LoadSceneMode) {
        if (scene.Name() == GameScene::NAME) {
            DressGameScene(application.Scenes());
        }
    });
    application.Loop().SetTargetFrameRate(60);
    const Disposable popup = ShowPopupAfterStartup(application, options.popup);
    if (options.scene.empty()) {
        application.Start();
    } else if (!PreviewContent(application, options.scene)) {
        out << "Could not show '" << options.scene << "'.\n";
        return 1;
    }

    if (screenshot) {
        const int frames = options.frames.value_or(1);
        for (int i = 0; i < frames; ++i) {
            window.PumpEvents();
            application.Loop().RunFrame();
            window.Render(application.Scenes());
        }
        const bool saved = window.SaveScreenshot(options.screenshotPath);
        out << (saved ? "Screenshot written to " : "Could not write the screenshot to ")
            << options.screenshotPath << " after " << frames << " frames\n";
        return saved ? 0 : 1;
    }
    while (window.PumpEvents()) {
        application.Loop().RunFrame();
        window.Render(application.Scenes());
        window.Present();
        if (options.frames && static_cast<int>(application.Loop().FrameCount()) >= *options.frames) {
            break;
        }
    }
    Log::Info("Window closed");
    return 0;
}

}  // namespace tidora
