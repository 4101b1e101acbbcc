#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/modules/Module.h"

namespace tidora {

// The registry of loaded modules, in registration order, by name, by module and by container.
class ModulesContainer {
public:
    // One registered module with its optional view and UI.
    struct Container {
        std::shared_ptr<::tidora::Module> Module;
        std::shared_ptr<ModuleViewBase> View;
        std::shared_ptr<DependedUiBase> Ui;
    };

    size_t ModuleContainersCount() const { return m_moduleContainers.size(); }

    // False (logged) when a module of that name, or that module, is registered already.
    bool Add(std::shared_ptr<Container> record, DependencyContainer& container);
    // Forgets the record of the container's module; the module, or null when there is none.
    std::shared_ptr<Module> Remove(DependencyContainer& container);

    // The first module whose name is `name`, or null.
    std::shared_ptr<Module> TryGetModule(std::string_view name) const;
    // Null, with the error "<what> '<name>' not found", when there is none.
    std::shared_ptr<Module> GetModule(std::string_view name) const;
    std::shared_ptr<Container> GetContainer(std::string_view name) const;
    std::shared_ptr<Container> GetContainer(const Module& module) const;
    std::shared_ptr<Module> GetModule(const DependencyContainer& container) const;
    // The first registered module that is shown, or null.
    std::shared_ptr<Module> GetActiveModule() const;

    // Every registered module that is a T, in registration order.
    template <typename T>
    std::vector<std::shared_ptr<T>> GetModulesRealisation() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& record : m_moduleContainers) {
            if (auto match = std::dynamic_pointer_cast<T>(record->Module)) {
                found.push_back(std::move(match));
            }
        }
        return found;
    }

private:
    std::vector<std::shared_ptr<Container>> m_moduleContainers;
    std::unordered_map<std::string, std::shared_ptr<Container>> m_moduleNameContainerMap;
    std::unordered_map<const Module*, std::shared_ptr<Container>> m_moduleContainerMap;
    std::unordered_map<const DependencyContainer*, std::shared_ptr<Module>> m_sceneContextModules;
};

}  // namespace tidora
