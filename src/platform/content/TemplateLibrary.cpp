/*
 * Answers template lookups from a map that fills on demand: Find turns to Read only for a key it
 * has not seen, and stores whatever comes back, failures included.
 */
#include "platform/content/TemplateLibrary.h"

#include <fmt/format.h>

#include "platform/content/AssetCatalog.h"
#include "platform/content/ObjectTemplate.h"

namespace tidora {

// Replaces whatever the key held, a remembered failure too. Callers that already hold the earlier
// template keep it alive through their shared pointer.
void TemplateLibrary::Add(const AssetKey& key, std::shared_ptr<const ObjectTemplate> objectTemplate) {
    m_templates[key] = Entry{std::move(objectTemplate), {}};
}

std::shared_ptr<const ObjectTemplate> TemplateLibrary::Find(const AssetKey& key, std::string& error) {
    auto found = m_templates.find(key);
    if (found == m_templates.end()) {
        found = m_templates.emplace(key, Read(key)).first;
    }
    // Written only on failure; on success the caller's string keeps its old content.
    if (!found->second.objectTemplate) {
        error = found->second.error;
    }
    return found->second.objectTemplate;
}

TemplateLibrary::Entry TemplateLibrary::Read(const AssetKey& key) const {
    // Without a catalogue, a key that was not added by hand ends in the first error below.
    const CatalogEntry* entry = m_catalog ? m_catalog->FindByKey(key) : nullptr;
    if (entry == nullptr) {
        return Entry{nullptr, fmt::format("no object template has the key '{}'", key.Text())};
    }
    if (entry->kind != ContentKind::ObjectTemplate) {
        return Entry{nullptr, fmt::format("asset '{}' ({}) is a {}, not an object template", key.Text(),
                                          entry->location, ToString(entry->kind))};
    }
    std::shared_ptr<const ObjectTemplate> read = ObjectTemplate::Load(m_catalog->PathOf(*entry));
    if (!read) {
        return Entry{nullptr,
                     fmt::format("object template '{}' ({}) could not be read", key.Text(), entry->location)};
    }
    return Entry{std::move(read), {}};
}

}  // namespace tidora
