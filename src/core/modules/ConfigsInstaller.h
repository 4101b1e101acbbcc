#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/commands/IOrder.h"
#include "core/modules/ConfigAsset.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetCatalog.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// The application's optional installer asset of configuration data assets, each registered in the
// application container (see ConfigAsset). The module hook appends it to the installer assets when
// the program has one. In content:
//   {"$type": "Tidora.Core.Modules.ConfigsInstaller", "m_configs": [{"$asset": "..."}]}
class ConfigsInstaller : public IInstaller, public IOrder {
public:
    static constexpr std::string_view RESOURCE_NAME = "ConfigsInstaller";

    // Reads the asset of that name with the configurations its keys name; null, without a log
    // line, when the catalogue has none (it is optional); problems of an asset that is there are
    // logged.
    static std::shared_ptr<ConfigsInstaller> ReadFromCatalog(const AssetCatalog& catalog,
                                                             const TypeRegistry& registry);

    int Order() const override { return 0; }
    void InstallBindings(DependencyContainer& container) override;

    const std::vector<std::shared_ptr<ConfigAsset>>& Configs() const { return m_configs; }
    void SetConfigs(std::vector<std::shared_ptr<ConfigAsset>> configs) { m_configs = std::move(configs); }

    // As written in content.
    std::vector<AssetKey> m_configKeys;

private:
    std::vector<std::shared_ptr<ConfigAsset>> m_configs;
};

// Binds each asset under its own type and interfaces and queues it for injection.
void BindConfigAssets(DependencyContainer& container,
                      const std::vector<std::shared_ptr<ConfigAsset>>& configs);

}  // namespace tidora
