#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/AssetKey.h"
#include "platform/content/ContentKind.h"
#include "platform/types/JsonContext.h"

namespace tidora {

// One asset of the catalogue. `location` is the file's path relative to the assets folder, with
// '/' separators ("templates/Fridge.json"); it is what loads by location ask for.
struct CatalogEntry {
    AssetKey key;
    std::string name;  // address name; may be empty
    std::string location;
    ContentKind kind = ContentKind::Text;
    std::vector<std::string> labels;
    Json metadata = Json::object();  // kind-specific extras (an atlas layout, an audio clip's length)

    bool HasLabel(std::string_view label) const;
};

// The asset catalogue (`assets/catalog.json`):
//
//   {"assets": [{"key": "<32 hex digits>", "name": "Fridge", "location": "templates/Fridge.json",
//                "kind": "ObjectTemplate", "labels": ["Preload"], "metadata": {}}]}
//
// Reading validates every entry and logs what is wrong with the catalogue's name and the entry's
// path: a bad or repeated key, an unknown kind or a location that is absolute or climbs out of the
// folder drop the entry; a repeated name keeps the entry under its key only; a missing file is
// logged and kept (its load fails later with its own log line).
class AssetCatalog {
public:
    static constexpr std::string_view FILE_NAME = "catalog.json";

    AssetCatalog() = default;
    // Entries of `document`, whose files live under `root`; `file` names the catalogue in the log.
    AssetCatalog(const Json& document, std::filesystem::path root, std::string file);

    // Reads `<root>/catalog.json`; an empty catalogue (logged) when it is missing or malformed.
    static AssetCatalog Load(const std::filesystem::path& root);
    // The assets folder: $TIDORA_ASSETS, else `fallback`.
    static std::filesystem::path DefaultRoot(const std::filesystem::path& fallback = "assets");

    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path PathOf(const CatalogEntry& entry) const { return m_root / entry.location; }

    const std::vector<CatalogEntry>& Entries() const { return m_entries; }
    const CatalogEntry* FindByKey(const AssetKey& key) const;
    const CatalogEntry* FindByName(std::string_view name) const;
    const CatalogEntry* FindByLocation(std::string_view location) const;
    // Entries carrying the label, in catalogue order.
    std::vector<const CatalogEntry*> FindByLabel(std::string_view label) const;

private:
    void AddEntry(const Json& entry, JsonContext& context);

    std::filesystem::path m_root;
    std::string m_file;
    std::vector<CatalogEntry> m_entries;
    std::unordered_map<AssetKey, size_t> m_byKey;
    std::unordered_map<std::string, size_t> m_byName;
    std::unordered_map<std::string, size_t> m_byLocation;
};

}  // namespace tidora
