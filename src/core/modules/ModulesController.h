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

class LoaderConfigs;
class ModulesLoader;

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

    // The show and hide operations (with the loading panel and validators) are not built yet:
    // both log that and return null, so no caller mistakes them for a started operation.
    std::shared_ptr<AbstractCommand> TryShowModule(std::string_view moduleName,
                                                   std::shared_ptr<BaseModule::AbstractArgs> args);
    std::shared_ptr<AbstractCommand> HideModule(std::string_view moduleName);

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
    std::shared_ptr<LoaderConfigs> m_loaderConfigs;
    std::shared_ptr<ModulesContainer> m_container;
    std::shared_ptr<ModulesLoader> m_loader;
    std::unordered_map<const Module*, Disposable> m_subscribes;
};

}  // namespace tidora
