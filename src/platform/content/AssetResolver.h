#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/AssetKey.h"
#include "platform/content/ContentKind.h"
#include "platform/types/JsonContext.h"

namespace tidora {

struct CatalogEntry;
class IAssetResolver;

// One asset's file as a reader of its kind gets it.
struct AssetFile {
    const CatalogEntry& entry;
    std::filesystem::path path;
    std::vector<uint8_t> bytes;
    const TypeRegistry& registry;
    // For content that names further assets (a controller its clips).
    const IAssetResolver& assets;

    std::string_view Text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
    // The file as it appears in content error lines.
    std::string Origin() const { return path.string(); }
};

// How one kind of content is read: the kind its catalogue entries have, the C++ type it gives, and
// the reader (null, with the problems logged, when the file holds no such content).
struct AssetReader {
    ContentKind kind;
    std::type_index type;
    std::function<std::shared_ptr<const void>(const AssetFile&)> read;
};

// Gives content files the content their `{"$asset": key}` references name, at the moment they are
// read (a template's material, a renderer's mesh, an animator's controller). What it hands out is
// shared: everyone who asks for one asset with one reader gets the same object while anyone holds
// it, so repeated meshes draw as one.
class IAssetResolver {
public:
    virtual ~IAssetResolver() = default;

    // The asset read by `reader`; null, with the reason in `error`, when the key is not in the
    // catalogue, names an asset of another kind, or its file cannot be read.
    virtual std::shared_ptr<const void> Resolve(const AssetKey& key, const AssetReader& reader,
                                                std::string& error) const = 0;
    // Content described inline rather than by key (a procedural mesh): made by `make` once per
    // identity and type, and shared like assets are.
    virtual std::shared_ptr<const void> Share(
        std::type_index type, const std::string& identity,
        const std::function<std::shared_ptr<const void>()>& make) const = 0;
    // The key of content this resolver handed out for a key and that is still held; empty for
    // anything else. Lets a copy of a component name the same asset again.
    virtual AssetKey KeyOf(const void* content) const = 0;
};

}  // namespace tidora
