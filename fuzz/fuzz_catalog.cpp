// The asset catalogue: every entry is validated as it is read; every accepted entry can be looked
// up, and its location stays inside the assets folder.
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/content/AssetCatalog.h"
#include "platform/content/ContentFile.h"

using namespace tidora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::optional<Json> document = ContentFile::ParseJson(fuzz::Text(data, size), "catalog.json");
    if (!document) {
        return 0;
    }
    const AssetCatalog catalog(*document, "/fuzz/assets", "catalog.json");
    for (const CatalogEntry& entry : catalog.Entries()) {
        const std::filesystem::path location = std::filesystem::path(entry.location).lexically_normal();
        fuzz::Require(!location.is_absolute() && (location.empty() || *location.begin() != ".."));
        fuzz::Require(catalog.FindByKey(entry.key) == &entry);
        fuzz::Require(catalog.FindByLocation(entry.location) != nullptr);
        if (!entry.name.empty()) {
            fuzz::Require(catalog.FindByName(entry.name) != nullptr);
        }
        for (const std::string& label : entry.labels) {
            fuzz::Require(!catalog.FindByLabel(label).empty());
        }
    }
    return 0;
}
