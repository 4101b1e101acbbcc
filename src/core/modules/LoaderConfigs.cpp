#include "core/modules/LoaderConfigs.h"

#include <unordered_map>

#include "core/commands/OrderExtension.h"
#include "core/modules/MetaCoreInstaller.h"
#include "core/modules/ModulesContainer.h"
#include "core/modules/ModulesController.h"
#include "core/modules/ModulesLoader.h"
#include "platform/content/BuiltInResources.h"
#include "platform/content/ContentFile.h"
#include "platform/content/DataAsset.h"
#include "platform/log/Log.h"

namespace tidora {

namespace {

template <typename T>
std::shared_ptr<T> ReadDataAsset(const AssetCatalog& catalog, const CatalogEntry& entry,
                                 const TypeRegistry& registry) {
    if (entry.kind != ContentKind::DataAsset) {
        Log::ErrorFormat("Asset {0} ({1}) is no data asset", entry.key.Text(), entry.location);
        return nullptr;
    }
    const std::string file = catalog.PathOf(entry).string();
    const std::optional<std::string> text = ContentFile::ReadText(catalog.PathOf(entry));
    if (!text) {
        return nullptr;  // logged by the reader
    }
    std::shared_ptr<T> asset = DataAsset::Parse(*text, file, registry).As<T>();
    if (!asset) {
        Log::ErrorFormat(
            "Content error in {0} at $: expected a {1}", file,
            registry.Find<T>() ? registry.Find<T>()->FullName() : std::string("registered type"));
    }
    return asset;
}

}  // namespace

std::shared_ptr<LoaderConfigs> LoaderConfigs::Load() {
    return BuiltInResources::Load<LoaderConfigs>(RESOURCE_NAME);
}

void LoaderConfigs::RegisterHook(DependencyContainer& project) {
    project.AddPreInstallCallback([](DependencyContainer& container) {
        std::shared_ptr<LoaderConfigs> configs = Load();
        if (!configs) {
            return;  // logged by Load; the application goes on without modules
        }
        InstallerList& assets = container.InstallerAssets();
        assets.insert(assets.begin(), configs);
        OrderExtension::Sort(assets);
    });
}

std::shared_ptr<LoaderConfigs> LoaderConfigs::ReadFromCatalog(const AssetCatalog& catalog,
                                                              const TypeRegistry& registry) {
    const CatalogEntry* entry = catalog.FindByName(RESOURCE_NAME);
    if (entry == nullptr) {
        Log::ErrorFormat("The catalogue has no asset named '{0}'", std::string(RESOURCE_NAME));
        return nullptr;
    }
    std::shared_ptr<LoaderConfigs> configs = ReadDataAsset<LoaderConfigs>(catalog, *entry, registry);
    if (!configs) {
        return nullptr;
    }
    std::unordered_map<AssetKey, std::shared_ptr<LoadingModuleConfig>> read;
    const auto configOf = [&](const AssetKey& key) -> std::shared_ptr<LoadingModuleConfig> {
        if (auto found = read.find(key); found != read.end()) {
            return found->second;
        }
        const CatalogEntry* configEntry = catalog.FindByKey(key);
        if (configEntry == nullptr) {
            Log::ErrorFormat("Module configuration {0} named by {1} is not in the catalogue", key.Text(),
                             entry->location);
            return nullptr;
        }
        std::shared_ptr<LoadingModuleConfig> config =
            ReadDataAsset<LoadingModuleConfig>(catalog, *configEntry, registry);
        read[key] = config;
        return config;
    };
    std::vector<std::shared_ptr<LoadingModuleConfig>> list;
    for (const AssetKey& key : configs->m_configKeys) {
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
    for (const std::shared_ptr<LoadingModuleConfig>& config : m_configs) {
        if (config && config->Installer()) {
            config->Installer()->InstallBindings(container);
        }
    }
    MetaCoreInstaller().InstallBindings(container);
}

}  // namespace tidora
