#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/commands/ActionCommand.h"
#include "core/modules/BaseModule.h"
#include "core/modules/LoadModuleByConfigCommand.h"
#include "core/modules/Operation.h"

namespace tidora {

class Module;
class ModulesContainer;
class ModulesLoader;

// An operation on modules: finds, validates and loads them.
class ModuleOperation : public Operation {
public:
    using LoadedCallback = std::function<void(bool result, std::shared_ptr<Module> module)>;

    explicit ModuleOperation(DependencyContainer& container);

    ModulesLoader& Loader() const { return *m_loader; }
    ModulesContainer& Container() const { return *m_modules; }

    // False when no configuration has that name; otherwise what its validator says (true without).
    static bool IsCanShow(const ModulesLoader& loader, const std::string& moduleName,
                          const std::shared_ptr<BaseModule::AbstractArgs>& args);
    bool IsCanShow(const std::string& moduleName,
                   const std::shared_ptr<BaseModule::AbstractArgs>& args) const;

    // Loads the module when it is not registered yet, then its assets; `callback` gets the result
    // of the asset load and the module (null when it did not register).
    void LoadModule(const std::string& moduleName, std::shared_ptr<BaseModule::AbstractArgs> args,
                    LoadedCallback callback);

protected:
    std::shared_ptr<ActionCommand::Factory> m_actionCommandFactory;

private:
    void LoadAssets(const std::string& moduleName, std::shared_ptr<BaseModule::AbstractArgs> args,
                    const LoadedCallback& callback);

    std::shared_ptr<ModulesLoader> m_loader;
    std::shared_ptr<ModulesContainer> m_modules;
    std::shared_ptr<LoadModuleByConfigCommand::Factory> m_loadModuleByConfigCommandFactory;
    std::shared_ptr<AbstractCommand> m_moduleLoader;
    Disposable m_moduleLoaderSubscription;
};

}  // namespace tidora
