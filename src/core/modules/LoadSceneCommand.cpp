/*
 * Runs one scene load and completes from whichever source reports first: the scene-loaded event
 * for success, the load operation for failure. Both handlers go through Finish, which lets one
 * result out and drops both subscriptions. The module variant differs in the binding callback it
 * gives the loader.
 */
#include "core/modules/LoadSceneCommand.h"

#include "core/modules/ModuleBindings.h"
#include "platform/log/Log.h"

namespace tidora {

LoadSceneCommand::LoadSceneCommand(DependencyContainer& container, SceneLoadingSettings settings)
    : LoadSceneCommand(std::move(settings), container.Resolve<ModuleSceneLoader>()) {}

LoadSceneCommand::LoadSceneCommand(SceneLoadingSettings settings,
                                   std::shared_ptr<ModuleSceneLoader> sceneLoader)
    : m_settings(std::move(settings)), m_sceneLoader(std::move(sceneLoader)) {}

void LoadSceneCommand::Execute() {
    if (!m_sceneLoader) {
        Log::ErrorFormat("Scene '{0}' cannot be loaded: there is no scene loader", m_settings.m_name);
        OnCompleted(false);
        return;
    }
    auto self = shared_from_this();
    // Subscribed before the load starts, so a notification raised during LoadScene is not missed.
    // The handler does not compare the scene it is given, so loads need to run one after another.
    m_sceneLoaded = m_sceneLoader->Scenes().EventSceneLoaded.Subscribe([this, self](Scene, LoadSceneMode) {
        const auto keepAlive = self;
        Finish(true);
    });
    AsyncOperation load = m_sceneLoader->LoadScene(m_settings.m_name, m_settings.m_mode, ExtraBindings());
    m_operationDone = load.WhenDone([this, self](const AsyncOperation& done) {
        const auto keepAlive = self;
        // Success is not reported here; the command goes on waiting for the scene-loaded event.
        if (!done.Succeeded()) {
            Log::ErrorFormat("Scene '{0}' did not load", m_settings.m_name);
            Finish(false);
        }
    });
}

void LoadSceneCommand::Finish(bool result) {
    if (IsCompleted()) {
        return;
    }
    m_sceneLoaded.Dispose();
    m_operationDone.Dispose();
    OnCompleted(result);
}

ModuleSceneLoader::ExtraBindings LoadModuleSceneCommand::ExtraBindings() {
    // Captures nothing, so it does not depend on the command's lifetime.
    return [](DependencyContainer& container, Scene& scene) {
        ModuleBindings::Install(container, scene.RootObjects());
    };
}

}  // namespace tidora
