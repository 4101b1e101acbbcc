/*
 * Keeps the loaded modules in four collections that have to stay in step: a list that holds
 * registration order, and three maps that find a module by type name, by module address and by
 * container address. Add writes to all four and Remove erases from all four, so any new index has
 * to be handled in both. The list and two of the maps share the same record, while the container
 * map points straight at the module. Lookups return null when nothing matches, and some of them
 * log it too.
 */
#include "core/modules/ModulesContainer.h"

#include <algorithm>

#include "core/commands/TypeName.h"
#include "platform/log/Log.h"

namespace tidora {

namespace {

// The type argument only chooses the word at the front of the message, so one helper serves both
// module and record lookups.
template <typename T>
void LogNotFound(std::string_view name) {
    Log::ErrorFormat("{0} '{1}' not found", ReadableTypeName(typeid(T)), std::string(name));
}

}  // namespace

bool ModulesContainer::Add(std::shared_ptr<Container> record, DependencyContainer& container) {
    if (!record || !record->Module) {
        return false;
    }
    const std::string name = record->Module->TypeName();
    // Both checks come before the first write, so a refused record leaves every collection as it
    // was.
    if (m_moduleNameContainerMap.contains(name) || m_moduleContainerMap.contains(record->Module.get())) {
        Log::ErrorFormat("Module '{0}' is registered already; the second one is not registered", name);
        return false;
    }
    m_moduleContainers.push_back(record);
    m_moduleContainerMap[record->Module.get()] = record;
    m_moduleNameContainerMap[name] = record;
    m_sceneContextModules[&container] = record->Module;
    return true;
}

std::shared_ptr<Module> ModulesContainer::Remove(DependencyContainer& container) {
    const auto found = m_sceneContextModules.find(&container);
    if (found == m_sceneContextModules.end()) {
        return nullptr;
    }
    // This copy outlives the erased map entry and keeps the module alive for the lookups below and
    // for the caller.
    std::shared_ptr<Module> module = found->second;
    m_sceneContextModules.erase(found);
    std::erase_if(m_moduleContainers, [&](const auto& record) { return record->Module == module; });
    m_moduleContainerMap.erase(module.get());
    m_moduleNameContainerMap.erase(module->TypeName());
    return module;
}

std::shared_ptr<Module> ModulesContainer::TryGetModule(std::string_view name) const {
    for (const auto& record : m_moduleContainers) {
        if (record->Module->TypeName() == name) {
            return record->Module;
        }
    }
    return nullptr;
}

std::shared_ptr<Module> ModulesContainer::GetModule(std::string_view name) const {
    std::shared_ptr<Module> module = TryGetModule(name);
    if (!module) {
        LogNotFound<Module>(name);
    }
    return module;
}

std::shared_ptr<ModulesContainer::Container> ModulesContainer::GetContainer(std::string_view name) const {
    const auto found = m_moduleNameContainerMap.find(std::string(name));
    if (found == m_moduleNameContainerMap.end()) {
        LogNotFound<Container>(name);
        return nullptr;
    }
    return found->second;
}

std::shared_ptr<ModulesContainer::Container> ModulesContainer::GetContainer(const Module& module) const {
    const auto found = m_moduleContainerMap.find(&module);
    return found == m_moduleContainerMap.end() ? nullptr : found->second;
}

std::shared_ptr<Module> ModulesContainer::GetModule(const DependencyContainer& container) const {
    const auto found = m_sceneContextModules.find(&container);
    return found == m_sceneContextModules.end() ? nullptr : found->second;
}

std::shared_ptr<Module> ModulesContainer::GetActiveModule() const {
    for (const auto& record : m_moduleContainers) {
        // Registration order decides between several shown modules: with A hidden and B and C
        // shown, B is returned.
        if (record->Module->IsShowed().Value()) {
            return record->Module;
        }
    }
    return nullptr;
}

}  // namespace tidora
