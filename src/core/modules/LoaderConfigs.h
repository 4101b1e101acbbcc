#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/commands/IOrder.h"
#include "core/modules/LoadingModuleConfig.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetCatalog.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// The module system's installer asset: every module configuration of the application and the
// main module shown when start-up ends. In content it names the module configurations by their
// asset keys:
//   {"$type": "Tidora.Core.Modules.LoaderConfigs", "m_mainModuleConfig": {"$asset": "..."},
//    "m_configs": [{"$asset": "..."}]}
class LoaderConfigs : public IInstaller, public IOrder, public std::enable_shared_from_this<LoaderConfigs> {
public:
    static constexpr std::string_view RESOURCE_NAME = "LoaderConfigs";

    // The built-in asset of that name among the `BuiltInResources` bound in `container`; null
    // (with an error line) when there is none.
    static std::shared_ptr<LoaderConfigs> Load(DependencyContainer& container);
    // The module hook: before the application container is first built, puts this asset in front
    // of its installer assets.
    static void RegisterHook(DependencyContainer& project);
    // Reads the asset named "LoaderConfigs" from the catalogue with the configurations its keys
    // name (a key names the same configuration object wherever it is used). Problems are logged;
    // what could be read is kept. Null when there is no such asset.
    static std::shared_ptr<LoaderConfigs> ReadFromCatalog(const AssetCatalog& catalog,
                                                          const TypeRegistry& registry);

    int Order() const override { return -50; }
    void InstallBindings(DependencyContainer& container) override;

    const std::shared_ptr<LoadingModuleConfig>& MainModuleConfig() const { return m_mainModuleConfig; }
    const std::vector<std::shared_ptr<LoadingModuleConfig>>& Configs() const { return m_configs; }
    void SetMainModuleConfig(std::shared_ptr<LoadingModuleConfig> config) {
        m_mainModuleConfig = std::move(config);
    }
    void SetConfigs(std::vector<std::shared_ptr<LoadingModuleConfig>> configs) {
        m_configs = std::move(configs);
    }

    // As written in content.
    AssetKey m_mainModuleConfigKey;
    std::vector<AssetKey> m_configKeys;

private:
    std::shared_ptr<LoadingModuleConfig> m_mainModuleConfig;
    std::vector<std::shared_ptr<LoadingModuleConfig>> m_configs;
};

}  // namespace tidora
