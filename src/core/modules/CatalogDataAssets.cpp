/*
 * Parses the data asset of a catalogue entry on its first read and returns the stored result
 * afterwards.
 */
#include "core/modules/CatalogDataAssets.h"

#include "platform/content/ContentFile.h"

namespace tidora {

const DataAsset& CatalogDataAssets::Read(const CatalogEntry& entry) {
    if (auto found = m_read.find(entry.key); found != m_read.end()) {
        return found->second;
    }
    // The empty entry is stored before the checks, so a failed read is cached too and not tried
    // again for the same key.
    DataAsset& asset = m_read[entry.key];
    if (entry.kind != ContentKind::DataAsset) {
        Log::ErrorFormat("Asset {0} ({1}) is no data asset", entry.key.Text(), entry.location);
        return asset;
    }
    if (const std::optional<std::string> text = ContentFile::ReadText(m_catalog.PathOf(entry))) {
        asset = DataAsset::Parse(*text, PathOf(entry), m_registry);
    }  // else logged by the reader
    return asset;
}

}  // namespace tidora
