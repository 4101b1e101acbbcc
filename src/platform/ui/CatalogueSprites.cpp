/*
 * Looks a sprite up in the asset catalogue, by key when the text is a valid key and otherwise by
 * name, and reads its size and border from the entry's metadata.
 */
#include "platform/ui/CatalogueSprites.h"

#include "platform/content/AssetCatalog.h"
#include "platform/log/Log.h"

namespace tidora {

namespace {

// A missing or non-numeric member counts as 0, which Find then rejects for a size and accepts for
// a border side.
float Number(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_number() ? found->get<float>() : 0.0f;
}

}  // namespace

bool CatalogueSprites::Find(const std::string& sprite, UiSpriteInfo& info) const {
    const CatalogEntry* entry =
        AssetKey::IsValidText(sprite) ? m_catalog.FindByKey(AssetKey(sprite)) : m_catalog.FindByName(sprite);
    if (entry == nullptr || entry->kind != ContentKind::Sprite || !entry->metadata.is_object()) {
        return false;
    }
    const Vector2 size{Number(entry->metadata, "width"), Number(entry->metadata, "height")};
    if (!(size.x > 0 && size.y > 0)) {
        Log::WarningFormat("Sprite {0} has no pixel size in its catalogue entry", sprite);
        return false;
    }
    // Written only once the checks have passed, so a failed lookup leaves the caller's info as it
    // was.
    info.size = size;
    info.border = {};
    if (const auto border = entry->metadata.find("border");
        border != entry->metadata.end() && border->is_object()) {
        info.border = {Number(*border, "left"), Number(*border, "right"), Number(*border, "top"),
                       Number(*border, "bottom")};
    }
    return true;
}

}  // namespace tidora
