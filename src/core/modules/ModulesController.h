#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "core/commands/AbstractCommand.h"
#include "core/modules/LoadingModuleConfig.h"
#include "core/modules/ModulesContainer.h"
#include "platform/reactive/Event.h"

namespace tidora {

class HideModuleOperation;
class LoaderConfigs;
class ModulesLoader;
class ShowModuleOperation;
class SignalBus;

// The public face of the module system: loading, the registry of loaded modules and its events.
class ModulesController {
public:
    explicit ModulesController(DependencyContainer& container);

    Event<Module&> ModuleAddedEvent;
    Event<Module&> ModuleRemoveEvent;
    Event<Module&> OnModuleShowEvent;
    Event<Module&> OnModuleHideEvent;

    ModulesContainer& Container() const { return *m_container; }
    ModulesLoader& Loader() const { return *m_loader; }
    // The module shown when start-up loading ends; null when none is configured.
    std::shared_ptr<LoadingModuleConfig> MainModuleConfig() const;

    // Saved data first, then every module (only those loading at start with `onStart`).
    std::shared_ptr<AbstractCommand> GetModulesLoader(bool onStart);

    // Executes a show operation for the module and fires ShowModuleSignal with it. Null, with
    // nothing done, when no configuration has that name or its validator refuses.
    std::shared_ptr<ShowModuleOperation> TryShowModule(std::string_view moduleName,
                                                       std::shared_ptr<BaseModule::AbstractArgs> args);
    std::shared_ptr<ShowModuleOperation> TryShowModule(const LoadingModuleConfig& config,
                                                       std::shared_ptr<BaseModule::AbstractArgs> args);
    // Executes a hide operation for the registered module and fires HideModuleSignal with it; the
    // operation can still be made a switch (AndShowModule, AndShowPanel) before it starts. Null
    // (logged) when no module of that name is registered.
    std::shared_ptr<HideModuleOperation> HideModule(std::string_view moduleName);
    std::shared_ptr<HideModuleOperation> HideModule(const std::shared_ptr<Module>& module);

    // Shows a registered module directly: loads its assets, then shows it. `shown` (if any) gets
    // whether it could be shown. False (logged) when no module of that name is registered.
    bool ShowRegisteredModule(std::string_view moduleName, std::shared_ptr<BaseModule::AbstractArgs> args,
                              std::function<void(bool)> shown = nullptr);
    // Hides a registered, shown module directly, and unloads it when its configuration says so.
    bool HideRegisteredModule(std::string_view moduleName);

    // Used by the Registrator of each module container.
    bool AddModuleFromContainer(DependencyContainer& container);
    void RemoveModule(DependencyContainer& container);
    // Unloads the module when its configuration has UnloadOnHide.
    void UnloadModule(Module& module);

private:
    DependencyContainer* m_appContainer;
    std::shared_ptr<SignalBus> m_signalBus;
    std::shared_ptr<LoaderConfigs> m_loaderConfigs;
    std::shared_ptr<ModulesContainer> m_container;
    std::shared_ptr<ModulesLoader> m_loader;
    std::unordered_map<const Module*, Disposable> m_subscribes;
};

}  // namespace tidora
