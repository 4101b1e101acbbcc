/*
 * Turns a parsed JSON catalogue into a list of entries plus three indexes over it, by key, name
 * and location. Load reads the document and hands it to the constructor, which passes each array
 * element to AddEntry and logs the collected errors in one go at the end. The indexes hold
 * positions in m_entries, not pointers, so they survive the vector growing and the catalogue being
 * copied. Lookups return pointers into that vector, valid only while this catalogue object lives
 * and keeps its entries.
 */
#include "platform/content/AssetCatalog.h"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>

#include "platform/content/ContentFile.h"
#include "platform/log/Log.h"
#include "platform/types/JsonCodec.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

namespace {

// Relative, '/'-separated and inside the folder: no root, no drive, no "..".
bool IsSafeLocation(std::string_view location) {
    if (location.empty() || location.front() == '/' || location.find('\\') != std::string_view::npos ||
        location.find(':') != std::string_view::npos) {
        return false;
    }
    // Compares whole path components, so "a..b/c.json" passes, while "a/../b.json" is refused even
    // though it would resolve inside the folder.
    for (const auto& part : std::filesystem::path(location)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// The JSON reader's context wants a registry; catalogue values are all plain.
const TypeRegistry& NoTypes() {
    static const TypeRegistry s_registry;
    return s_registry;
}

}  // namespace

bool CatalogEntry::HasLabel(std::string_view label) const {
    for (const std::string& own : labels) {
        if (own == label) {
            return true;
        }
    }
    return false;
}

AssetCatalog::AssetCatalog(const Json& document, std::filesystem::path root, std::string file)
    : m_root(std::move(root)), m_file(std::move(file)) {
    JsonContext context(NoTypes());
    // A document that is not an object takes the same error path as one without "assets", and the
    // catalogue stays empty.
    const Json* assets = document.is_object() ? json_codec::Member(document, "assets") : nullptr;
    if (assets == nullptr || !assets->is_array()) {
        JsonContext::PathScope path(context, "assets");
        context.Error("a catalogue lists its entries in an \"assets\" array");
    } else {
        JsonContext::PathScope path(context, "assets");
        for (size_t i = 0; i < assets->size(); ++i) {
            JsonContext::PathScope index(context, i);
            AddEntry((*assets)[i], context);
        }
    }
    LogContentErrors(m_file, context.Errors());
}

AssetCatalog AssetCatalog::Load(const std::filesystem::path& root) {
    const std::filesystem::path path = root / FILE_NAME;
    const std::optional<Json> document = ContentFile::ReadJson(path);
    if (!document) {
        AssetCatalog empty;
        // The root is kept even without a document, so Root() still answers for the requested
        // folder.
        empty.m_root = root;
        empty.m_file = path.string();
        return empty;
    }
    return AssetCatalog(*document, root, path.string());
}

std::filesystem::path AssetCatalog::DefaultRoot(const std::filesystem::path& fallback) {
    const char* fromEnvironment = std::getenv("TIDORA_ASSETS");
    // A variable that is set but empty counts as unset.
    return fromEnvironment && *fromEnvironment ? std::filesystem::path(fromEnvironment) : fallback;
}

void AssetCatalog::AddEntry(const Json& json, JsonContext& context) {
    if (!json_codec::RequireObject(json, "catalogue entry", context)) {
        return;
    }
    CatalogEntry entry;
    // A missing member leaves its string empty and reports nothing here. An empty location is then
    // refused by IsSafeLocation, while an empty name is allowed.
    const auto text = [&](std::string_view member, std::string& out) {
        if (const Json* value = json_codec::Member(json, member)) {
            JsonContext::PathScope path(context, member);
            ReadJsonValue(*value, out, context);
        }
    };
    std::string key;
    std::string kind;
    text("key", key);
    text("name", entry.name);
    text("location", entry.location);
    text("kind", kind);

    if (!AssetKey::IsValidText(key)) {
        JsonContext::PathScope path(context, "key");
        context.Error(fmt::format("'{}' is not an asset key (32 hexadecimal digits); entry dropped", key));
        return;
    }
    entry.key = AssetKey(key);
    // Only kept entries are in m_byKey, so a key whose first entry was dropped, say for an unknown
    // kind, can still be used by a later one.
    if (m_byKey.contains(entry.key)) {
        JsonContext::PathScope path(context, "key");
        context.Error(fmt::format("key {} is listed twice; entry dropped", entry.key.Text()));
        return;
    }
    const std::optional<ContentKind> parsedKind = ParseContentKind(kind);
    if (!parsedKind) {
        JsonContext::PathScope path(context, "kind");
        context.Error(fmt::format("unknown content kind '{}'; entry dropped", kind));
        return;
    }
    entry.kind = *parsedKind;
    if (!IsSafeLocation(entry.location)) {
        JsonContext::PathScope path(context, "location");
        context.Error(fmt::format("location '{}' is not a path inside the assets folder; entry dropped",
                                  entry.location));
        return;
    }
    if (const Json* labels = json_codec::Member(json, "labels")) {
        JsonContext::PathScope path(context, "labels");
        ReadJsonValue(*labels, entry.labels, context);
    }
    if (const Json* metadata = json_codec::Member(json, "metadata")) {
        JsonContext::PathScope path(context, "metadata");
        // Metadata of another type leaves the default empty object, and the entry is kept.
        if (json_codec::RequireObject(*metadata, "metadata", context)) {
            entry.metadata = *metadata;
        }
    }

    std::error_code error;
    // The error_code overload reports a failed file query as false instead of throwing, so it is
    // logged as missing too.
    if (!std::filesystem::is_regular_file(m_root / entry.location, error)) {
        JsonContext::PathScope path(context, "location");
        context.Error(fmt::format("file '{}' is missing", entry.location));
    }
    // The position this entry will get from push_back below. From here on nothing may return
    // early, or the indexes would point at a wrong or absent entry.
    const size_t index = m_entries.size();
    if (!entry.name.empty() && !m_byName.try_emplace(entry.name, index).second) {
        JsonContext::PathScope path(context, "name");
        context.Error(
            fmt::format("name '{}' is taken by an earlier entry; this one loads by key only", entry.name));
        entry.name.clear();
    }
    // Unlike a repeated name, a repeated location stays in the entry: with two entries on
    // "a.json", FindByLocation gives the first, and the second still loads that file by key or
    // name.
    if (!m_byLocation.try_emplace(entry.location, index).second) {
        JsonContext::PathScope path(context, "location");
        context.Error(
            fmt::format("location '{}' is listed twice; the first entry answers for it", entry.location));
    }
    m_byKey.emplace(entry.key, index);
    m_entries.push_back(std::move(entry));
}

const CatalogEntry* AssetCatalog::FindByKey(const AssetKey& key) const {
    const auto it = m_byKey.find(key);
    return it == m_byKey.end() ? nullptr : &m_entries[it->second];
}

const CatalogEntry* AssetCatalog::FindByName(std::string_view name) const {
    // Unnamed entries are never indexed, so an empty name finds nothing.
    const auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : &m_entries[it->second];
}

const CatalogEntry* AssetCatalog::FindByLocation(std::string_view location) const {
    const auto it = m_byLocation.find(std::string(location));
    return it == m_byLocation.end() ? nullptr : &m_entries[it->second];
}

std::vector<const CatalogEntry*> AssetCatalog::FindByLabel(std::string_view label) const {
    std::vector<const CatalogEntry*> found;
    for (const CatalogEntry& entry : m_entries) {
        if (entry.HasLabel(label)) {
            found.push_back(&entry);
        }
    }
    return found;
}

}  // namespace tidora
