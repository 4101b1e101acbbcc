#pragma once

#include <memory>

#include "platform/container/DependencyContainer.h"

namespace tidora {

class ModulesController;

// Made when a module's container is built: puts the module in the registry, and takes it out
// again when the container is disposed (its scene unloaded or its object destroyed).
class Registrator : public IDisposableService {
public:
    explicit Registrator(DependencyContainer& container);

    void Dispose() override;

private:
    DependencyContainer* m_container;
    std::shared_ptr<ModulesController> m_modulesController;
    bool m_registered = false;
};

}  // namespace tidora
