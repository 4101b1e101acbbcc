/*
 * Answers whether a module may be shown, and loads a module in two stages: its registration, then
 * its assets. LoadModule picks a command for the first stage and waits for its completion;
 * LoadAssets then looks the module up and starts the second. The command and its subscription are
 * kept in members, so one operation tracks one load at a time.
 */
#include "core/modules/ModuleOperation.h"

#include "core/modules/ModuleShowValidator.h"
#include "core/modules/ModulesContainer.h"
#include "core/modules/ModulesLoader.h"
#include "platform/log/Log.h"

namespace tidora {

ModuleOperation::ModuleOperation(DependencyContainer& container)
    : Operation(container),
      m_actionCommandFactory(container.Resolve<ActionCommand::Factory>()),
      m_loader(container.Resolve<ModulesLoader>()),
      m_modules(container.Resolve<ModulesContainer>()),
      m_loadModuleByConfigCommandFactory(container.Resolve<LoadModuleByConfigCommand::Factory>()) {}

bool ModuleOperation::IsCanShow(const ModulesLoader& loader, const std::string& moduleName,
                                const std::shared_ptr<BaseModule::AbstractArgs>& args) {
    std::shared_ptr<LoadingModuleConfig> config = loader.GetLoadModuleConfig(moduleName);
    if (!config) {
        return false;
    }
    // The missing validator is tested first, so CanShow is called only when there is one to ask.
    return !config->Validator() || config->Validator()->CanShow(args);
}

bool ModuleOperation::IsCanShow(const std::string& moduleName,
                                const std::shared_ptr<BaseModule::AbstractArgs>& args) const {
    return IsCanShow(*m_loader, moduleName, args);
}

void ModuleOperation::LoadModule(const std::string& moduleName,
                                 std::shared_ptr<BaseModule::AbstractArgs> args, LoadedCallback callback) {
    if (m_modules->TryGetModule(moduleName)) {
        // A registered module needs no loading, so a command that reports done at once takes the
        // loader's place and both cases share the completion handler below.
        m_moduleLoader =
            m_actionCommandFactory->Create([](ActionCommand::CompletionCallback done) { done(true); });
    } else if (std::shared_ptr<LoadingModuleConfig> config = m_loader->GetLoadModuleConfig(moduleName)) {
        m_moduleLoader = m_loadModuleByConfigCommandFactory->Create(config, false);
    } else {
        Log::ErrorFormat("No module configuration is named '{0}'", moduleName);
        // Here the callback runs before LoadModule returns, and no command is created or
        // subscribed to.
        callback(false, nullptr);
        return;
    }
    // Whatever the loader reports, the module is looked for: it may have registered anyway.
    m_moduleLoaderSubscription =
        m_moduleLoader->SubscribeCompleted([this, moduleName, args, callback](ICommand&, bool) {
            m_moduleLoaderSubscription.Dispose();
            LoadAssets(moduleName, args, callback);
        });
    // Execute comes after the subscription because the command for a registered module reports
    // done from inside its own action; a handler added afterwards could miss it.
    m_moduleLoader->Execute();
}

void ModuleOperation::LoadAssets(const std::string& moduleName,
                                 std::shared_ptr<BaseModule::AbstractArgs> args,
                                 const LoadedCallback& callback) {
    std::shared_ptr<Module> module = m_modules->GetModule(moduleName);  // logs when missing
    if (!module) {
        callback(false, nullptr);
        return;
    }
    // A module that loaded before keeps LoadingAssets true, so its UI does not see a new load
    // begin; it is asked to load again, or the module would never report.
    const bool loadedBefore = module->LoadingAssets().Value();
    std::weak_ptr<Module> loaded = module;  // the module keeps the callback: no strong cycle
    module->LoadAssets(std::move(args),
                       [callback, loaded](bool result, BaseModule&) { callback(result, loaded.lock()); });
    // The flag was read before LoadAssets, which may change the value. When it was false, the UI
    // is not asked from here.
    if (loadedBefore && module->Dependent()) {
        if (std::shared_ptr<ModulesContainer::Container> record = m_modules->GetContainer(*module);
            record && record->Ui) {
            record->Ui->LoadAssets(nullptr, nullptr);
        }
    }
}

}  // namespace tidora
