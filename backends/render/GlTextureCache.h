#pragma once

#include <string>
#include <unordered_map>

#include "backends/render/Gl.h"
#include "backends/render/ImageFile.h"
#include "platform/math/Vector.h"

namespace tidora {

// Sprites as GPU textures, by sprite name: PNG files decoded with libpng from the content folder's
// `sprites/<name>.png` on first use. A sprite that cannot be found is looked for only once.
class GlTextureCache {
public:
    struct Texture {
        GLuint id = 0;
        Vector2 size;
    };

    explicit GlTextureCache(std::string spriteFolder);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Null when the sprite has no picture.
    const Texture* Find(const std::string& sprite);
    // Uploads a picture under a name (for generated sprites and tests).
    const Texture* Add(const std::string& sprite, const RgbaImage& image);

private:
    std::string m_folder;
    std::unordered_map<std::string, Texture> m_textures;
};

}  // namespace tidora
