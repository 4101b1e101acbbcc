#include "core/modules/ModulesAppSubLoader.h"

#include "core/modules/IModuleLoadingWaiter.h"
#include "platform/localization/DeviceLanguage.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

namespace {

constexpr int START_SCENE_BUILD_INDEX = 0;

}  // namespace

ModulesAppSubLoader::ModulesAppSubLoader(DependencyContainer& container)
    : m_modulesController(container.Resolve<ModulesController>()),
      m_preloadAssetsCommandFactory(container.Resolve<PreloadAssetsCommand::Factory>()),
      m_commandFactory(container.Resolve<ActionCommand::Factory>()),
      m_localization(container.TryResolve<Localization>()),
      m_languageSource(container.TryResolve<ILanguageSource>(LANGUAGE_SOURCE_ID)),
      m_scenes(container.TryResolve<SceneManager>()) {}

std::shared_ptr<AbstractCommand> ModulesAppSubLoader::GetLoader() {
    if (!m_commandFactory) {
        return nullptr;
    }
    return m_commandFactory->Create(
        [this](ActionCommand::CompletionCallback done) { Load(std::move(done)); });
}

void ModulesAppSubLoader::Load(ActionCommand::CompletionCallback callback) {
    m_completeCallback = std::move(callback);
    InitLocalization();
    // The headless clock has no vertical sync to turn off; the target rate is what the loop reads.
    if (!m_scenes) {
        Log::Error("The modules sub-loader has no scene manager; start-up cannot go on");
        return;
    }
    m_scenes->Loop().SetTargetFrameRate(TARGET_FRAME_RATE);
    m_routine = m_scenes->Loop().StartRoutine(WaitResources(), m_lifetime);
}

void ModulesAppSubLoader::InitLocalization() {
    if (!m_localization) {
        return;
    }
    if (m_languageSource && !m_localization->HasGlobalSource(m_languageSource->Name())) {
        m_localization->AddGlobalSource(m_languageSource);
    }
    m_localization->RefreshSources();
    m_language = m_localization->SelectLanguageFor(DeviceLanguage::FromEnvironment());
}

Routine ModulesAppSubLoader::WaitResources() {
    // The first step comes on the frame after the start, as every start-up step reports: a step
    // set in the same frame as the loader's 0.55 would hide that step from the loading screen.
    co_await WaitFrame{};
    m_loadingProgress.SetValue(0.45f);
    std::shared_ptr<PreloadAssetsCommand> preload =
        m_preloadAssetsCommandFactory ? m_preloadAssetsCommandFactory->Create() : nullptr;
    if (preload) {
        preload->Execute();
        while (!preload->IsCompleted()) {
            co_await WaitFrame{};
        }
    }
    m_loadingProgress.SetValue(0.75f);
    co_await LoadModules();
}

Routine ModulesAppSubLoader::LoadModules() {
    if (m_modulesController) {
        std::shared_ptr<AbstractCommand> modules = m_modulesController->GetModulesLoader(true);
        modules->Execute();
        while (!modules->IsCompleted()) {
            co_await WaitFrame{};
        }
        for (const auto& waiter :
             m_modulesController->Container().GetModulesRealisation<IModuleLoadingWaiter>()) {
            while (waiter->NeedWaitLoadingScreen()) {
                co_await WaitFrame{};
            }
        }
    }

    m_loadingProgress.SetValue(0.95f);
    if (m_modulesController) {
        if (std::shared_ptr<LoadingModuleConfig> main = m_modulesController->MainModuleConfig()) {
            // Through a show operation: a main module not loaded on start is loaded, its
            // validator decides, and ShowModuleSignal is raised.
            m_modulesController->TryShowModule(main->Name(), nullptr);
        }
    }
    co_await WaitFrame{};

    if (m_scenes && m_scenes->GetSceneByBuildIndex(START_SCENE_BUILD_INDEX).IsLoaded() &&
        m_scenes->SceneCount() >= 2) {
        AsyncOperation unload = m_scenes->UnloadSceneAsync(START_SCENE_BUILD_INDEX);
        co_await unload.UntilDone();
    } else {
        co_await WaitFrame{};
    }

    m_loadingProgress.SetValue(1.0f);
    if (m_completeCallback) {
        ActionCommand::CompletionCallback callback = std::move(m_completeCallback);
        callback(true);
    }
}

}  // namespace tidora
