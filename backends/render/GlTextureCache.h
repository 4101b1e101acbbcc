#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/render/Gl.h"
#include "backends/render/ImageFile.h"
#include "platform/math/Vector.h"

namespace tidora {

// Sprites as GPU textures, by sprite key or name: their PNG bytes come from the sprite source (the
// asset system) on first use and are decoded with libpng. A sprite that cannot be found is looked
// for only once (until another source is given).
class GlTextureCache {
public:
    struct Texture {
        GLuint id = 0;
        Vector2 size;
    };
    // The image bytes of a sprite; none when there is no such sprite.
    using SpriteSource = std::function<std::optional<std::vector<uint8_t>>(const std::string& sprite)>;

    GlTextureCache() = default;
    // Sprites looked for before a source is given count as missing until then.
    void SetSource(SpriteSource source);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Null when the sprite has no picture.
    const Texture* Find(const std::string& sprite);
    // Uploads a picture under a name (for generated sprites and tests).
    const Texture* Add(const std::string& sprite, const RgbaImage& image);

private:
    SpriteSource m_source;
    std::unordered_map<std::string, Texture> m_textures;
};

}  // namespace tidora
