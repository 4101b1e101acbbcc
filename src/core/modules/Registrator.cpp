/*
 * Ties a module's registration to its container: construction adds the module, and Dispose removes
 * it only if that addition succeeded.
 */
#include "core/modules/Registrator.h"

#include "core/modules/ModulesController.h"

namespace tidora {

Registrator::Registrator(DependencyContainer& container)
    : m_container(&container), m_modulesController(container.Resolve<ModulesController>()) {
    if (m_modulesController) {
        m_registered = m_modulesController->AddModuleFromContainer(container);
    }
}

void Registrator::Dispose() {
    if (m_registered && m_modulesController) {
        // Cleared before the removal, so a repeated Dispose does nothing.
        m_registered = false;
        m_modulesController->RemoveModule(*m_container);
    }
}

}  // namespace tidora
