#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/AssetCatalog.h"
#include "platform/content/DataAsset.h"
#include "platform/log/Log.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// Reads data assets of a catalogue for the installer assets built into the program. A key names
// the same object wherever it is used; every problem is logged, and what could not be read is null.
class CatalogDataAssets {
public:
    CatalogDataAssets(const AssetCatalog& catalog, const TypeRegistry& registry)
        : m_catalog(catalog), m_registry(registry) {}

    // The asset of that address name; null (logged) when there is none.
    template <typename T>
    std::shared_ptr<T> ReadByName(std::string_view name) {
        const CatalogEntry* entry = m_catalog.FindByName(name);
        if (entry == nullptr) {
            Log::ErrorFormat("The catalogue has no asset named '{0}'", std::string(name));
            return nullptr;
        }
        return Typed<T>(*entry, Read(*entry));
    }
    // `namedBy` is the file that names the key, for the log.
    template <typename T>
    std::shared_ptr<T> ReadByKey(const AssetKey& key, std::string_view namedBy) {
        const CatalogEntry* entry = m_catalog.FindByKey(key);
        if (entry == nullptr) {
            Log::ErrorFormat("Asset {0} named by {1} is not in the catalogue", key.Text(),
                             std::string(namedBy));
            return nullptr;
        }
        return Typed<T>(*entry, Read(*entry));
    }
    // The assets that could be read, in the order of the keys.
    template <typename T>
    std::vector<std::shared_ptr<T>> ReadAll(const std::vector<AssetKey>& keys, std::string_view namedBy) {
        std::vector<std::shared_ptr<T>> assets;
        for (const AssetKey& key : keys) {
            if (std::shared_ptr<T> asset = ReadByKey<T>(key, namedBy)) {
                assets.push_back(std::move(asset));
            }
        }
        return assets;
    }

    std::string PathOf(const CatalogEntry& entry) const { return m_catalog.PathOf(entry).string(); }

private:
    const DataAsset& Read(const CatalogEntry& entry);
    template <typename T>
    std::shared_ptr<T> Typed(const CatalogEntry& entry, const DataAsset& asset) const {
        std::shared_ptr<T> typed = asset.As<T>();
        if (!typed && !asset.IsEmpty()) {
            const TypeInfo* wanted = m_registry.Find<T>();
            Log::ErrorFormat("Content error in {0} at $: expected a {1}", PathOf(entry),
                             wanted ? wanted->FullName() : std::string("registered type"));
        }
        return typed;
    }

    const AssetCatalog& m_catalog;
    const TypeRegistry& m_registry;
    std::unordered_map<AssetKey, DataAsset> m_read;
};

}  // namespace tidora
