/*
 * Start launches Load, which waits for the splash and then awaits ApplicationLoad; that runs the
 * waiters, then the sub-loaders, and hands over to LoadingComplete, which swaps the scenes and
 * ends in HideLoading. The routines poll once a frame for completion, so scene objects may vanish
 * in between and are fetched again from their ObjectRef after a wait. The progress targets go from
 * 0.25 through 0.55 to 1. Configure and Inject must come before Start, which does not begin
 * loading without both controllers and a loading screen.
 */
#include "core/loading/CoreLoader.h"

#include "platform/audio/AudioListener.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

CoreLoader* CoreLoader::Instance(const SceneManager& scenes) {
    for (CoreLoader* loader : scenes.FindComponents<CoreLoader>(true)) {
        if (loader->IsRunning()) {
            return loader;
        }
    }
    return nullptr;
}

namespace {

constexpr int START_SCENE_INDEX = 0;
constexpr int GAME_SCENE_INDEX = 1;

}  // namespace

void CoreLoader::Inject(DependencyContainer& container) {
    m_waitersController = container.Resolve<IWaitersController>();
    m_appSubLoadersController = container.Resolve<AppSubLoadersController>();
}

bool CoreLoader::UseVantrelLoadings() const {
    return m_parts.loadingLogoConfig && m_parts.loadingLogoConfig->UseVantrelLoadings();
}

void CoreLoader::SetUseVantrelLoadings(bool use) {
    // Without a config UseVantrelLoadings reads as false; the first write creates one.
    if (!m_parts.loadingLogoConfig) {
        m_parts.loadingLogoConfig = std::make_shared<LoadingLogoConfig>();
    }
    m_parts.loadingLogoConfig->SetUseVantrelLoadings(use);
}

void CoreLoader::Start() {
    // One loader runs per scene graph: a second one goes.
    if (Instance(Manager()) != nullptr) {
        Object().Destroy();
        return;
    }
    // Raised only after the check above, because Instance would otherwise return this very loader.
    m_running = true;
    // The start scene is unloaded later in LoadingComplete, and the routine running on this object
    // has to outlive it.
    Manager().DontDestroyOnLoad(Object());
    if (!m_waitersController || !m_appSubLoadersController || !m_parts.loadingScreenController) {
        Log::Error("The loader is missing its controllers or its loading screen; start-up cannot run");
        return;
    }
    StartRoutine(Load());
}

void CoreLoader::OnDestroyed() {
    m_running = false;
}

Routine CoreLoader::Load() {
    SplashScreenController* splash = m_parts.splashScreenController.Get();
    if (UseVantrelLoadings() && splash) {
        splash->Initialize();
        while (splash->IsShow()) {
            co_await WaitFrame{};
        }
        // The splash may have been destroyed during the wait, so the old pointer is not reused.
        if ((splash = m_parts.splashScreenController.Get())) {
            splash->DeInitialize();
        }
    } else if (splash) {
        splash->DeInitialize();
    }
    if (LoadingScreenController* loading = m_parts.loadingScreenController.Get()) {
        loading->Initialize(UseVantrelLoadings());
    }
    co_await WaitFrame{};
    co_await ApplicationLoad();
}

Routine CoreLoader::ApplicationLoad() {
    const auto changeProgress = [this](float progress) {
        if (LoadingScreenController* loading = m_parts.loadingScreenController.Get()) {
            loading->ChangeProgress(progress);
        }
    };

    changeProgress(0.25f);
    std::shared_ptr<AbstractCommand> waiters = m_waitersController->GetWaitersLoader();
    waiters->Execute();
    // A failed sequence counts as finished: start-up goes on.
    while (!waiters->IsCompleted()) {
        co_await WaitFrame{};
    }

    // ChangeProgress jumps the display to the previous target, 0.25, and lets it ease on to 0.55.
    changeProgress(0.55f);
    std::shared_ptr<AbstractCommand> subLoaders = m_appSubLoadersController->GetLoader();
    // Changes only: replaying the current value would set the 0.55 target a second time, and the
    // second ChangeProgress jumps the display to it, skipping the ease from 0.25.
    Disposable progress = m_appSubLoadersController->LoadingProgress().SubscribeChanges(
        [changeProgress](float value) { changeProgress(value * 0.45f + 0.55f); });
    // The sub-loaders fill the last 45 percent of the bar: their 0 maps to 0.55, 0.5 to 0.775 and
    // 1 to 1.
    subLoaders->Execute();
    while (!subLoaders->IsCompleted()) {
        co_await WaitFrame{};
    }
    m_appSubLoadersController->Dispose();
    progress.Dispose();
    co_await LoadingComplete();
}

Routine CoreLoader::LoadingComplete() {
    if (LoadingScreenController* loading = m_parts.loadingScreenController.Get()) {
        loading->ChangeProgress(1.0f);
    }
    SceneManager& scenes = Manager();
    if (!scenes.GetSceneByBuildIndex(START_SCENE_INDEX).IsLoaded()) {
        HideLoading();  // the module system has unloaded the start scene already
        co_return;
    }
    // With the start scene alone in the build there is no scene to swap to, so the loading stays
    // up.
    if (scenes.BuildSceneCount() == 1) {
        co_return;
    }
    Scene game = scenes.GetSceneByBuildIndex(GAME_SCENE_INDEX);
    if (!game.IsValid()) {
        AsyncOperation load = scenes.LoadSceneAsync(GAME_SCENE_INDEX, LoadSceneMode::Additive);
        co_await load.UntilDone();
        game = scenes.GetSceneByBuildIndex(GAME_SCENE_INDEX);
        // When the game scene did not load, the start scene is kept and EventLoadingHidden is not
        // raised.
        if (!game.IsValid() || !game.IsLoaded()) {
            co_return;
        }
    }
    AsyncOperation unload = scenes.UnloadSceneAsync(START_SCENE_INDEX);
    co_await unload.UntilDone();
    co_await WaitFrame{};
    HideLoading();
}

void CoreLoader::HideLoading() {
    if (SceneObject* camera = m_parts.camera.Get()) {
        if (AudioListener* listener = camera->GetComponent<AudioListener>()) {
            listener->SetEnabled(true);
        }
        camera->SetActive(false);
    }
    if (UseVantrelLoadings()) {
        if (LoadingScreenController* loading = m_parts.loadingScreenController.Get()) {
            loading->EndProgress();
            loading->DeInitialize();
        }
    }
    // Set before the event, so its handlers already see IsLoadingHidden return true.
    m_loadingHidden = true;
    EventLoadingHidden.Raise();
}

}  // namespace tidora
