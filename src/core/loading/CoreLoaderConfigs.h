#pragma once

#include <memory>
#include <string_view>

#include "core/commands/IOrder.h"
#include "platform/container/DependencyContainer.h"

namespace tidora {

// The loader's installer asset: runs first among the installer assets and brings the installer
// templates the application container adds to its own.
class CoreLoaderConfigs : public IInstaller,
                          public IOrder,
                          public std::enable_shared_from_this<CoreLoaderConfigs> {
public:
    static constexpr std::string_view RESOURCE_NAME = "CoreLoaderConfigs";

    // The built-in asset of that name among the `BuiltInResources` bound in `container`; null
    // (with an error line) when there is none.
    static std::shared_ptr<CoreLoaderConfigs> Load(DependencyContainer& container);

    int Order() const override { return -100; }
    // Registers itself as an instance.
    void InstallBindings(DependencyContainer& container) override;

    InstallerList& InstallerTemplates() { return m_installerTemplates; }

private:
    InstallerList m_installerTemplates;
};

}  // namespace tidora
