/*
 * Brings the module system into the application container. ReadFromCatalog turns content keys into
 * shared configuration objects, RegisterHook places the built-in asset among the installers, and
 * InstallBindings registers the module services, the modules' configuration assets and installers,
 * and the core bindings. InstallBindings walks the configuration list alone, so the main module's
 * configuration takes part only when it is listed there too.
 */
#include "core/modules/LoaderConfigs.h"

#include <unordered_set>

#include "core/commands/OrderExtension.h"
#include "core/modules/CatalogDataAssets.h"
#include "core/modules/ConfigsInstaller.h"
#include "core/modules/MetaCoreInstaller.h"
#include "core/modules/ModulesContainer.h"
#include "core/modules/ModulesController.h"
#include "core/modules/ModulesLoader.h"
#include "platform/content/BuiltInResources.h"
#include "platform/log/Log.h"

namespace tidora {

std::shared_ptr<LoaderConfigs> LoaderConfigs::Load(DependencyContainer& container) {
    const std::shared_ptr<BuiltInResources> resources = container.Resolve<BuiltInResources>();
    return resources ? resources->Load<LoaderConfigs>(RESOURCE_NAME) : nullptr;
}

void LoaderConfigs::RegisterHook(DependencyContainer& project) {
    project.AddPreInstallCallback([](DependencyContainer& container) {
        InstallerList& assets = container.InstallerAssets();
        const std::shared_ptr<BuiltInResources> resources = container.TryResolve<BuiltInResources>();
        if (std::shared_ptr<LoaderConfigs> configs = Load(container)) {
            assets.insert(assets.begin(), configs);
        }  // else logged by Load; the application goes on without modules
        // This asset is optional: when it or the resources are absent, the installer list is
        // simply left without it.
        if (std::shared_ptr<ConfigsInstaller> configs =
                resources ? resources->TryLoad<ConfigsInstaller>(ConfigsInstaller::RESOURCE_NAME) : nullptr) {
            assets.push_back(configs);
        }
        // Has to follow both insertions, since the order settled here must cover the added
        // installers.
        OrderExtension::Sort(assets);
    });
}

std::shared_ptr<LoaderConfigs> LoaderConfigs::ReadFromCatalog(const AssetCatalog& catalog,
                                                              const TypeRegistry& registry) {
    CatalogDataAssets assets(catalog, registry);
    std::shared_ptr<LoaderConfigs> configs = assets.ReadByName<LoaderConfigs>(RESOURCE_NAME);
    if (!configs) {
        return nullptr;
    }
    // The asset was just read by this name, so the catalogue entry is used without a null check.
    const std::string file = catalog.FindByName(RESOURCE_NAME)->location;
    const auto configOf = [&](const AssetKey& key) {
        std::shared_ptr<LoadingModuleConfig> config = assets.ReadByKey<LoadingModuleConfig>(key, file);
        // A main module that is also listed comes through here twice with the same object; once
        // its assets are set, the second pass leaves them alone.
        if (config && config->Configs().empty() && !config->m_configKeys.empty()) {
            config->SetConfigs(assets.ReadAll<ConfigAsset>(config->m_configKeys, config->Name()));
        }
        return config;
    };
    std::vector<std::shared_ptr<LoadingModuleConfig>> list;
    for (const AssetKey& key : configs->m_configKeys) {
        // A key that yields no configuration is left out, so three keys with one unreadable give a
        // list of two.
        if (std::shared_ptr<LoadingModuleConfig> config = configOf(key)) {
            list.push_back(std::move(config));
        }
    }
    configs->SetConfigs(std::move(list));
    if (configs->m_mainModuleConfigKey.IsValid()) {
        configs->SetMainModuleConfig(configOf(configs->m_mainModuleConfigKey));
    }
    return configs;
}

void LoaderConfigs::InstallBindings(DependencyContainer& container) {
    container.Bind<LoaderConfigs>().FromInstance(shared_from_this());
    container.Bind<ModulesController>().AsSingle();
    container.Bind<ModulesContainer>().AsSingle();
    container.Bind<ModulesLoader>().AsSingle();
    // An asset that several modules share is bound once.
    std::vector<std::shared_ptr<ConfigAsset>> assets;
    std::unordered_set<const ConfigAsset*> seen;
    for (const std::shared_ptr<LoadingModuleConfig>& config : m_configs) {
        if (!config) {
            continue;
        }
        for (const std::shared_ptr<ConfigAsset>& asset : config->Configs()) {
            // `second` is true just the first time a pointer is inserted: modules listing A, B and
            // B, C give A, B, C in that order. Null entries are dropped.
            if (asset && seen.insert(asset.get()).second) {
                assets.push_back(asset);
            }
        }
    }
    BindConfigAssets(container, assets);
    // Runs after the configuration assets are bound, so the installers find those bindings already
    // registered.
    for (const std::shared_ptr<LoadingModuleConfig>& config : m_configs) {
        if (config && config->Installer()) {
            config->Installer()->InstallBindings(container);
        }
    }
    // Each once, should a configuration be listed twice.
    std::unordered_set<const LoadingModuleConfig*> queued;
    for (const std::shared_ptr<LoadingModuleConfig>& config : m_configs) {
        if (config && queued.insert(config.get()).second) {
            // Queued instead of injected on the spot, as bindings are still being added:
            // MetaCoreInstaller comes next.
            container.QueueForInject(config);
        }
    }
    MetaCoreInstaller().InstallBindings(container);
}

}  // namespace tidora
