#pragma once

#include "platform/container/DependencyContainer.h"

namespace tidora {

// The first code installer of the application: the signal bus and the command family.
class CoreInstaller : public IInstaller {
public:
    void InstallBindings(DependencyContainer& container) override;
};

}  // namespace tidora
