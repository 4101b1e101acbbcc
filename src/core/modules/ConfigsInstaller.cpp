/*
 * Reads the optional installer asset in two steps, first the installer with its keys and then the
 * configurations those keys name, and binds them when the installer runs.
 */
#include "core/modules/ConfigsInstaller.h"

#include "core/modules/CatalogDataAssets.h"

namespace tidora {

void BindConfigAssets(DependencyContainer& container,
                      const std::vector<std::shared_ptr<ConfigAsset>>& configs) {
    for (const std::shared_ptr<ConfigAsset>& config : configs) {
        if (config) {
            config->BindTo(container, config);
        }
    }
}

std::shared_ptr<ConfigsInstaller> ConfigsInstaller::ReadFromCatalog(const AssetCatalog& catalog,
                                                                    const TypeRegistry& registry) {
    // Looked up here first because ReadByName logs an error for a missing name, while a missing
    // installer is no error.
    const CatalogEntry* entry = catalog.FindByName(RESOURCE_NAME);
    if (entry == nullptr) {
        return nullptr;
    }
    CatalogDataAssets assets(catalog, registry);
    std::shared_ptr<ConfigsInstaller> installer = assets.ReadByName<ConfigsInstaller>(RESOURCE_NAME);
    if (installer) {
        // Configurations that could not be read are left out, so the list may be shorter than the
        // keys.
        installer->SetConfigs(assets.ReadAll<ConfigAsset>(installer->m_configKeys, entry->location));
    }
    return installer;
}

void ConfigsInstaller::InstallBindings(DependencyContainer& container) {
    BindConfigAssets(container, m_configs);
}

}  // namespace tidora
