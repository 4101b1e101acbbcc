/*
 * Passes injection on to the validator; a configuration without one needs nothing.
 */
#include "core/modules/LoadingModuleConfig.h"

#include "core/modules/ModuleShowValidator.h"

namespace tidora {

void LoadingModuleConfig::Inject(DependencyContainer& container) {
    if (m_validator) {
        container.Inject(m_validator);
    }
}

}  // namespace tidora
