/*
 * Connects the module registry, the loader and the show and hide operations, and tells the rest of
 * the program about changes through events and signals. There are two ways to show or hide a
 * module: TryShowModule and HideModule create an operation, execute it and fire a signal carrying
 * it, while ShowRegisteredModule and HideRegisteredModule act on the module directly and fire no
 * signal. AddModuleFromContainer and RemoveModule bracket a module's time in the registry; between
 * them a subscription turns changes of its shown state into the show and hide events.
 */
#include "core/modules/ModulesController.h"

#include <fmt/format.h>

#include "core/commands/TypeName.h"
#include "core/modules/HideModuleOperation.h"
#include "core/modules/HideModuleSignal.h"
#include "core/modules/LoaderConfigs.h"
#include "core/modules/ModulesLoader.h"
#include "core/modules/ShowModuleOperation.h"
#include "core/modules/ShowModuleSignal.h"
#include "platform/container/SignalBus.h"
#include "platform/log/Log.h"

namespace tidora {

// The signal bus is optional, and signals are skipped without it. The registry and the loader are
// used without a null check, so both have to be bound before this controller is made.
ModulesController::ModulesController(DependencyContainer& container)
    : m_appContainer(&container),
      m_signalBus(container.TryResolve<SignalBus>()),
      m_loaderConfigs(container.Resolve<LoaderConfigs>()),
      m_container(container.Resolve<ModulesContainer>()),
      m_loader(container.Resolve<ModulesLoader>()) {}

std::shared_ptr<LoadingModuleConfig> ModulesController::MainModuleConfig() const {
    return m_loaderConfigs ? m_loaderConfigs->MainModuleConfig() : nullptr;
}

std::shared_ptr<AbstractCommand> ModulesController::GetModulesLoader(bool onStart) {
    return m_loader->GetModulesLoader(onStart);
}

std::shared_ptr<ShowModuleOperation> ModulesController::TryShowModule(
    std::string_view moduleName, std::shared_ptr<BaseModule::AbstractArgs> args) {
    const std::string name(moduleName);
    // The check runs before the factory is touched, so a refusal creates no operation. It still
    // needs `args`, which is why they are moved only in the Create call.
    if (!ModuleOperation::IsCanShow(*m_loader, name, args)) {
        return nullptr;
    }
    // Resolved on use: the factories are registered after this controller's binding.
    auto factory = m_appContainer->Resolve<ShowModuleOperation::Factory>();
    std::shared_ptr<ShowModuleOperation> operation =
        factory ? factory->Create(name, std::move(args)) : nullptr;
    if (!operation) {
        return nullptr;
    }
    // Execute only schedules the work, so listeners of the signal below receive an operation whose
    // steps have not run yet.
    operation->Execute();
    if (m_signalBus) {
        m_signalBus->TryFire(ShowModuleSignal{operation, name});
    }
    return operation;
}

std::shared_ptr<ShowModuleOperation> ModulesController::TryShowModule(
    const LoadingModuleConfig& config, std::shared_ptr<BaseModule::AbstractArgs> args) {
    return TryShowModule(config.Name(), std::move(args));
}

std::shared_ptr<HideModuleOperation> ModulesController::HideModule(std::string_view moduleName) {
    return HideModule(m_container->GetModule(moduleName));  // logs when it is not registered
}

std::shared_ptr<HideModuleOperation> ModulesController::HideModule(const std::shared_ptr<Module>& module) {
    if (!module) {
        return nullptr;
    }
    auto factory = m_appContainer->Resolve<HideModuleOperation::Factory>();
    std::shared_ptr<HideModuleOperation> operation = factory ? factory->Create(module) : nullptr;
    if (!operation) {
        return nullptr;
    }
    operation->Execute();
    if (m_signalBus) {
        m_signalBus->TryFire(HideModuleSignal{operation, module->TypeName()});
    }
    return operation;
}

bool ModulesController::ShowRegisteredModule(std::string_view moduleName,
                                             std::shared_ptr<BaseModule::AbstractArgs> args,
                                             std::function<void(bool)> shown) {
    std::shared_ptr<Module> module = m_container->GetModule(moduleName);
    if (!module) {
        if (shown) {
            shown(false);
        }
        return false;
    }
    // A true return means only that the load was requested; the outcome arrives through `shown`.
    // If the assets fail to load, the caller gets true from this function and false in `shown`.
    // The callback holds its own copy of `shown`, so it does not depend on this call's parameter.
    module->LoadAssets(std::move(args), [shown](bool result, BaseModule& part) {
        if (!result) {
            Log::ErrorFormat("Module '{0}' could not load its assets and is not shown", part.TypeName());
            if (shown) {
                shown(false);
            }
            return;
        }
        part.Show([shown] {
            if (shown) {
                shown(true);
            }
        });
    });
    return true;
}

bool ModulesController::HideRegisteredModule(std::string_view moduleName) {
    std::shared_ptr<Module> module = m_container->GetModule(moduleName);
    // A module that is already hidden gives false and is not unloaded here.
    if (!module || !module->IsShowed().Value()) {
        return false;
    }
    // Hiding comes first because unloading may destroy the module's context object. The local
    // pointer keeps the module itself alive through both calls.
    module->Hide();
    UnloadModule(*module);
    return true;
}

bool ModulesController::AddModuleFromContainer(DependencyContainer& container) {
    std::vector<std::shared_ptr<Module>> modules = container.ResolveAll<Module>();
    if (modules.empty()) {
        Log::ErrorFormat("Found no module for {0}", fmt::format("{}", static_cast<const void*>(&container)));
        return false;
    }
    // Several modules are reported but not refused: if the container yields A and B, both names
    // are logged and A, the first, is registered.
    if (modules.size() > 1) {
        std::string names;
        for (const auto& module : modules) {
            names += (names.empty() ? "" : ", ") + module->Object().Name() + " (" + module->TypeName() + ")";
        }
        Log::ErrorFormat("Found many modules for {0} that: {1}",
                         fmt::format("{}", static_cast<const void*>(&container)), names);
    }
    auto record = std::make_shared<ModulesContainer::Container>();
    record->Module = modules.front();
    record->View = container.TryResolve<ModuleViewBase>();
    record->Ui = container.TryResolve<DependedUiBase>();
    if (!m_container->Add(record, container)) {
        return false;
    }
    Module* module = record->Module.get();
    // Subscribing only after Add has succeeded keeps a refused duplicate from replacing the
    // subscription of the module already registered. The handler holds a raw pointer, so it does
    // not prolong the module's life; RemoveModule has to dispose the subscription.
    m_subscribes[module] = module->IsShowed().SubscribeChanges([this, module](const bool& showed) {
        if (showed) {
            OnModuleShowEvent.Raise(*module);
        } else {
            OnModuleHideEvent.Raise(*module);
        }
    });
    // Raised last, so listeners already find the module in the registry and its show and hide
    // events are connected.
    ModuleAddedEvent.Raise(*module);
    return true;
}

void ModulesController::RemoveModule(DependencyContainer& container) {
    std::shared_ptr<Module> module = m_container->GetModule(container);
    if (!module) {
        return;
    }
    // Listeners run while the module is still registered and can look it up. The subscription goes
    // next, so later changes of the shown state raise no events, and the registry entry goes last.
    ModuleRemoveEvent.Raise(*module);
    if (auto found = m_subscribes.find(module.get()); found != m_subscribes.end()) {
        found->second.Dispose();
        m_subscribes.erase(found);
    }
    m_container->Remove(container);
}

void ModulesController::UnloadModule(Module& module) {
    m_loader->TryUnloadModule(module);
}

}  // namespace tidora
