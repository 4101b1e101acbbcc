#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/content/AssetKey.h"

namespace tidora {

class AssetCatalog;
class ObjectTemplate;

// The object templates that content may place by key ({"template": {"$asset": "<key>"}}). With a
// catalogue, a template is read from its file the first time it is placed and kept for the next
// placements; `Add` puts a template in by hand (tools, tests). A key that cannot be read is
// remembered as such, so that a missing file is reported once, not at every placement.
class TemplateLibrary {
public:
    TemplateLibrary() = default;
    // `catalog` must outlive the library.
    explicit TemplateLibrary(const AssetCatalog& catalog) : m_catalog(&catalog) {}
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    void Add(const AssetKey& key, std::shared_ptr<const ObjectTemplate> objectTemplate);

    // The template placed by `key`; null, with `error` telling why, when there is none.
    std::shared_ptr<const ObjectTemplate> Find(const AssetKey& key, std::string& error);

    size_t Count() const { return m_templates.size(); }

private:
    struct Entry {
        std::shared_ptr<const ObjectTemplate> objectTemplate;
        std::string error;
    };

    Entry Read(const AssetKey& key) const;

    const AssetCatalog* m_catalog = nullptr;
    std::unordered_map<AssetKey, Entry> m_templates;
};

}  // namespace tidora
