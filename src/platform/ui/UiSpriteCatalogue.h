#pragma once

#include <string>

#include "platform/math/Vector.h"
#include "platform/ui/UiGeometry.h"

namespace tidora {

// What the UI needs to know of a sprite: its size in pixels and, for panels, the border that
// nine-slicing keeps unstretched.
struct UiSpriteInfo {
    Vector2 size;
    UiPadding border;
};

// The sprites the content provides, by name or asset key.
class IUiSpriteCatalogue {
public:
    virtual ~IUiSpriteCatalogue() = default;
    virtual bool Find(const std::string& sprite, UiSpriteInfo& info) const = 0;
};

}  // namespace tidora
