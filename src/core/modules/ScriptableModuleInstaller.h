#pragma once

#include <memory>

#include "data/DataModel.h"
#include "platform/container/DependencyContainer.h"

namespace tidora {

// Registrations a module adds to the application container (a data asset of the module's
// configuration). Subclasses call the base first, then register their services.
class ScriptableModuleInstaller {
public:
    virtual ~ScriptableModuleInstaller() = default;

    virtual void InstallBindings(DependencyContainer& container) { m_container = &container; }

    DependencyContainer* Container() const { return m_container; }

protected:
    // Registers a persisted data model of type T.
    template <typename T>
    std::shared_ptr<T> BindData() {
        return m_container ? DataModel::BindData<T>(*m_container) : nullptr;
    }
    // Creates a T and registers it for the debug tools.
    template <typename T>
    std::shared_ptr<T> InitDebug() {
        if (!m_container) {
            return nullptr;
        }
        auto debug = std::make_shared<T>();
        m_container->Bind<T>().FromInstance(debug);
        m_container->QueueForInject(debug);
        return debug;
    }

private:
    DependencyContainer* m_container = nullptr;
};

}  // namespace tidora
