/*
 * Builds the start scene's object tree in code: a root holding the scene's container and the
 * loader, and under it a camera that carries the splash and the loading screen. Each helper
 * creates its named children, configures a controller with them and returns it with its branch
 * switched off. The look is applied after both helpers, because it finds the children by name. The
 * loader comes last, since it is configured with everything made before it and then injected from
 * the container built at the start.
 */
#include "app/StartScene.h"

#include "app/SceneContext.h"
#include "app/StartSceneLook.h"
#include "core/loading/CoreLoader.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

namespace {

// The splash rests in "default"; the trigger "show" plays "show" once and returns.
std::shared_ptr<const AnimatorController> SplashAnimation() {
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "default";
    controller->states = {{"default", 1.0f, 1.0f, true}, {"show", 1.0f, 1.0f, false}};
    controller->transitions = {{"default", "show", "show", false, 0.0f}, {"show", "default", "", true, 1.0f}};
    return controller;
}

SplashScreenController& BuildSplash(SceneObject& parent, const StartSceneSettings& settings) {
    SceneObject& splash = parent.CreateChild("Splash");
    splash.CreateChild("PublisherLogo");
    Animator& animator = splash.AddComponent<Animator>();
    animator.SetController(SplashAnimation());
    auto& controller = splash.AddComponent<SplashScreenController>();
    controller.Configure({settings.splashScreenTime, animator});
    // Switched off after the controller has its time and animator, so the splash stays hidden
    // until something activates it.
    splash.SetActive(false);
    return controller;
}

LoadingScreenController& BuildLoadingScreen(SceneObject& parent, const StartSceneSettings& settings) {
    SceneObject& screen = parent.CreateChild("LoadingScreen");
    Slider& bar = screen.CreateChild("ProgressBar").AddComponent<Slider>();
    Text& percent = screen.CreateChild("Percent").AddComponent<Text>();
    Image& icon = screen.CreateChild("GameIcon").AddComponent<Image>();
    SceneObject& logo = screen.CreateChild("VantrelLogo");
    SceneObject& gameName = screen.CreateChild("GameName");
    gameName.AddComponent<Text>().SetText("Tidora");

    // The controller works on the children made above, so a new widget has to be created here and
    // also handed over through these parts.
    LoadingScreenController::Parts parts;
    parts.progressBar = bar;
    parts.usePercents = settings.usePercents;
    parts.percent = percent;
    parts.speed = settings.loadingSpeed;
    parts.gameIcon = icon;
    parts.androidIcon = "icon_android";
    parts.iosIcon = "icon_ios";
    parts.vantrelLogo = logo;
    parts.gameNameText = gameName;
    auto& controller = screen.AddComponent<LoadingScreenController>();
    controller.Configure(std::move(parts));
    screen.SetActive(false);
    return controller;
}

}  // namespace

void StartScene::Build(SceneManager& scenes, Scene& scene, DependencyContainer& project,
                       const StartSceneSettings& settings) {
    SceneObject& root = scenes.CreateObject("CoreLoader", scene);
    auto& context = root.AddComponent<SceneContext>(project);
    context.Container().Build();

    SceneObject& camera = root.CreateChild("LoaderCamera");
    SplashScreenController& splash = BuildSplash(camera, settings);
    LoadingScreenController& loading = BuildLoadingScreen(camera, settings);
    // Children the dressing step cannot find are skipped without an error, so a name changed in
    // the helpers has to be changed there too.
    DressStartScene(camera);
    // Enabled by the loader as it hands over to the game.
    camera.AddComponent<AudioListener>().SetEnabled(false);

    auto logoConfig = std::make_shared<LoadingLogoConfig>();
    logoConfig->SetUseVantrelLoadings(settings.useVantrelLoadings);
    auto& loader = root.AddComponent<CoreLoader>();
    loader.Configure({splash, loading, camera, logoConfig});
    // Injection needs the container, which was built above, and follows Configure, so the loader
    // already holds its parts.
    context.Container().Inject(loader);
}

}  // namespace tidora
