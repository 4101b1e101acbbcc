/*
 * Builds the commands that load saved data and modules, and undoes a module's load when its
 * configuration asks for that. The start-up path puts data models ahead of modules in one sequence
 * and wraps each load so that a failure does not end the sequence. The on-demand path loads a
 * single module and delays its callback through the frame loop, with the pending waits kept in a
 * map by id. Both on-demand loading and unloading find the configuration by name, so a module's
 * type name has to equal its configuration's name.
 */
#include "core/modules/ModulesLoader.h"

#include "core/modules/LoaderConfigs.h"
#include "core/modules/Module.h"
#include "core/modules/ModuleContext.h"
#include "data/DataModel.h"
#include "data/IPersistenceExtensions.h"
#include "platform/content/AssetSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

ModulesLoader::ModulesLoader(DependencyContainer& container)
    : m_container(&container),
      m_loaderConfigs(container.Resolve<LoaderConfigs>()),
      m_macroCommandsFactory(container.Resolve<MacroCommandsFactory>()),
      m_loadModuleByConfigCommandsFactory(container.Resolve<LoadModuleByConfigCommand::Factory>()),
      m_actionCommandFactory(container.Resolve<ActionCommand::Factory>()),
      m_assets(container.TryResolve<AssetSystem>()),
      m_loop(container.Resolve<FrameLoop>()) {}

// Wraps a command in another that reports success whatever the inner result was, after logging a
// failure. Without a command or a factory the argument comes back unwrapped, and its failure would
// then reach the sequence.
std::shared_ptr<AbstractCommand> ModulesLoader::Resilient(std::shared_ptr<AbstractCommand> command,
                                                          std::string what) {
    if (!command || !m_actionCommandFactory) {
        return command;
    }
    return m_actionCommandFactory->Create(
        [command, what = std::move(what)](ActionCommand::CompletionCallback done) {
            // Shared because the handler has to dispose a subscription that is assigned only after
            // the handler has been created.
            auto subscription = std::make_shared<Disposable>();
            *subscription = command->SubscribeCompleted([subscription, what, done](ICommand&, bool result) {
                // Holds the Disposable through its own Dispose call, even if that call releases
                // the captured copy.
                const auto keepAlive = subscription;
                keepAlive->Dispose();
                if (!result) {
                    Log::ErrorFormat("{0} failed; loading goes on without it", what);
                }
                done(true);
            });
            // Executed only after subscribing, since a command that finishes inside Execute would
            // otherwise complete unheard.
            command->Execute();
        });
}

std::shared_ptr<AbstractCommand> ModulesLoader::GetModulesLoader(bool onStart) {
    std::shared_ptr<MacroCommand> sequence = m_macroCommandsFactory->Create(MacroCommandType::Sequence);
    for (const std::shared_ptr<DataModel>& model : m_container->ResolveAll<DataModel>()) {
        // A model without a loader adds no step.
        if (std::shared_ptr<LoadDataCommand> loader = model ? model->GetLoader() : nullptr) {
            sequence->Add(Resilient(loader, "Loading the data model " +
                                                IPersistenceExtensions::GetModelClassName(*model, nullptr)));
        }
    }
    if (m_loaderConfigs && m_loadModuleByConfigCommandsFactory) {
        for (const std::shared_ptr<LoadingModuleConfig>& config : m_loaderConfigs->Configs()) {
            sequence->Add(Resilient(m_loadModuleByConfigCommandsFactory->Create(config, onStart),
                                    "Loading the module " + config->Name()));
        }
    }
    return sequence;
}

std::shared_ptr<AbstractCommand> ModulesLoader::GetModuleLoader(std::string_view moduleName,
                                                                LoadedCallback callback) {
    // Also null when two configurations share the name, because the lookup treats an ambiguous
    // name as missing.
    std::shared_ptr<LoadingModuleConfig> config = GetLoadModuleConfig(moduleName);
    if (!config || !m_loadModuleByConfigCommandsFactory) {
        return nullptr;
    }
    std::shared_ptr<LoadModuleByConfigCommand> command =
        m_loadModuleByConfigCommandsFactory->Create(config, false);
    if (callback) {
        // One entry per call, replaced at each step and erased when the callback has run, so that
        // the waits of finished loads do not pile up for the life of the program.
        const uint64_t id = m_nextCallbackId++;
        // The entry holds the completion subscription first, then the wait for the next frame,
        // then the wait for that frame's end. A load that ends in frame 10 thus calls back at the
        // end of frame 11. The entry is erased before the callback is called, so
        // PendingCallbackCount no longer includes this load by then. Without a frame loop the
        // callback runs as soon as the load completes.
        m_pendingCallbacks[id] = command->SubscribeCompleted([this, id, config, callback](ICommand&, bool) {
            if (!m_loop) {
                m_pendingCallbacks.erase(id);
                callback(config);
                return;
            }
            FrameLoop& loop = *m_loop;
            m_pendingCallbacks[id] = loop.NextFrame([this, id, config, callback, &loop] {
                m_pendingCallbacks[id] = loop.EndOfFrame([this, id, config, callback] {
                    m_pendingCallbacks.erase(id);
                    callback(config);
                });
            });
        });
    }
    return command;
}

std::shared_ptr<LoadingModuleConfig> ModulesLoader::GetLoadModuleConfig(std::string_view moduleName) const {
    if (!m_loaderConfigs) {
        return nullptr;
    }
    std::shared_ptr<LoadingModuleConfig> found;
    for (const std::shared_ptr<LoadingModuleConfig>& config : m_loaderConfigs->Configs()) {
        if (config && config->Name() == moduleName) {
            // The scan goes on after a match in order to notice duplicates. With configurations A,
            // B, A, asking for B finds it, while asking for A logs an error and gives null, so A
            // could be neither loaded on demand nor unloaded.
            if (found) {
                Log::ErrorFormat("More than one module configuration is named '{0}'",
                                 std::string(moduleName));
                return nullptr;
            }
            found = config;
        }
    }
    return found;
}

bool ModulesLoader::TryUnloadModule(Module& module) {
    std::shared_ptr<LoadingModuleConfig> config = GetLoadModuleConfig(module.TypeName());
    if (!config || !config->UnloadOnHide()) {
        return false;
    }
    Unload(*config, module);
    return true;
}

void ModulesLoader::Unload(LoadingModuleConfig& config, Module& module) {
    // Destroy is requested before the asset is released, so the release does not come ahead of it.
    // `module` is still used afterwards, so the caller has to hold it, as HideRegisteredModule
    // does with its local pointer.
    if (config.IsAssetRefValid()) {
        if (ModuleContext* context = module.Context()) {
            context->Object().Destroy();
        }
        if (m_assets) {
            config.ModuleRef().ReleaseAsset(*m_assets);
        }
    }
    SceneManager& scenes = module.Manager();
    // Runs with or without a valid asset reference. The unloads are not waited for, so a scene may
    // still be going away when this returns.
    for (const SceneLoadingSettings& scene : config.Scenes()) {
        scenes.UnloadSceneAsync(scene.m_name);
    }
}

}  // namespace tidora
