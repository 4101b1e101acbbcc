#pragma once

#include "platform/container/DependencyContainer.h"

namespace tidora {

// The first code installer of the application: the signal bus with the coin-gain announcement,
// the command family and the storage service. The outside services' stand-ins are installed by
// the application right after it, since the core does not know them.
class CoreInstaller : public IInstaller {
public:
    void InstallBindings(DependencyContainer& container) override;
};

}  // namespace tidora
