#pragma once

#include "platform/ui/UiSpriteCatalogue.h"

namespace tidora {

class AssetCatalog;

// The sprites of the asset catalogue, found by asset key or address name, with the pixel size and
// slice border their entries give:
//   {"key": "...", "name": "Coin", "location": "sprites/Coin.png", "kind": "Sprite",
//    "metadata": {"width": 128, "height": 128, "border": {"left": 0, "right": 0, "top": 0, "bottom": 0}}}
// A sprite entry without a positive width and height is not found (so its image keeps its size).
class CatalogueSprites final : public IUiSpriteCatalogue {
public:
    // `catalog` must outlive this.
    explicit CatalogueSprites(const AssetCatalog& catalog) : m_catalog(catalog) {}

    bool Find(const std::string& sprite, UiSpriteInfo& info) const override;

private:
    const AssetCatalog& m_catalog;
};

}  // namespace tidora
