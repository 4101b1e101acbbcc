#pragma once

#include <memory>

#include "core/commands/AbstractCommand.h"
#include "core/modules/LoadingModuleConfig.h"
#include "core/modules/ModuleSceneLoader.h"
#include "platform/container/Factory.h"

namespace tidora {

// Loads one scene through the container-aware scene loader and completes on the next scene-loaded
// notification. A load the scene manager refuses (an unknown scene) completes with failure
// instead of waiting for a notification that never comes.
class LoadSceneCommand : public AbstractCommand {
public:
    using Factory = ::tidora::Factory<LoadSceneCommand, SceneLoadingSettings>;

    // Takes the ModuleSceneLoader bound in the container.
    LoadSceneCommand(DependencyContainer& container, SceneLoadingSettings settings);
    LoadSceneCommand(SceneLoadingSettings settings, std::shared_ptr<ModuleSceneLoader> sceneLoader);

    void Execute() override;

protected:
    // Extra bindings for the new scene's container; none here.
    virtual ModuleSceneLoader::ExtraBindings ExtraBindings() { return nullptr; }

private:
    void Finish(bool result);

    SceneLoadingSettings m_settings;
    std::shared_ptr<ModuleSceneLoader> m_sceneLoader;
    Disposable m_sceneLoaded;
    Disposable m_operationDone;
};

// Loads a module's scene: its container gets the module bindings of the scene's objects.
class LoadModuleSceneCommand : public LoadSceneCommand {
public:
    using Factory = ::tidora::Factory<LoadModuleSceneCommand, SceneLoadingSettings>;
    using LoadSceneCommand::LoadSceneCommand;

protected:
    ModuleSceneLoader::ExtraBindings ExtraBindings() override;
};

}  // namespace tidora
