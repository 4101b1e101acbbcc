#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "core/commands/ActionCommand.h"
#include "core/commands/MacroCommandsFactory.h"
#include "core/modules/LoadModuleByConfigCommand.h"
#include "core/modules/LoadingModuleConfig.h"
#include "platform/reactive/Disposable.h"

namespace tidora {

class AssetSystem;
class FrameLoop;
class LoaderConfigs;
class Module;
class SceneManager;

// Loads saved data and modules, finds module configurations by name, and unloads modules.
class ModulesLoader {
public:
    using LoadedCallback = std::function<void(std::shared_ptr<LoadingModuleConfig>)>;

    // Takes the loader configuration, the command factories, the asset system and the scene
    // manager of the container; the container is the application container, whose data models
    // it loads.
    explicit ModulesLoader(DependencyContainer& container);

    // A sequence: one load of every registered data model, then one load of every configured
    // module, in list order. A failed load is logged and the sequence goes on, so that one
    // unreadable document or broken module does not keep every later module from loading.
    std::shared_ptr<AbstractCommand> GetModulesLoader(bool onStart);
    // The on-demand load of one module; when it has ended (any result) the callback gets the
    // configuration at the end of the next frame. Null when no configuration has that name.
    std::shared_ptr<AbstractCommand> GetModuleLoader(std::string_view moduleName, LoadedCallback callback);
    // The one configuration of that name; null when there is none, or (logged) more than one.
    std::shared_ptr<LoadingModuleConfig> GetLoadModuleConfig(std::string_view moduleName) const;
    // Unloads the module when its configuration has UnloadOnHide; returns whether it did.
    bool TryUnloadModule(Module& module);
    // On-demand loads whose callback has not run yet.
    size_t PendingCallbackCount() const { return m_pendingCallbacks.size(); }

private:
    std::shared_ptr<AbstractCommand> Resilient(std::shared_ptr<AbstractCommand> command, std::string what);
    void Unload(LoadingModuleConfig& config, Module& module);

    DependencyContainer* m_container;
    std::shared_ptr<LoaderConfigs> m_loaderConfigs;
    std::shared_ptr<MacroCommandsFactory> m_macroCommandsFactory;
    std::shared_ptr<LoadModuleByConfigCommand::Factory> m_loadModuleByConfigCommandsFactory;
    std::shared_ptr<ActionCommand::Factory> m_actionCommandFactory;
    std::shared_ptr<AssetSystem> m_assets;
    std::shared_ptr<FrameLoop> m_loop;
    std::unordered_map<uint64_t, Disposable> m_pendingCallbacks;
    uint64_t m_nextCallbackId = 0;
};

}  // namespace tidora
