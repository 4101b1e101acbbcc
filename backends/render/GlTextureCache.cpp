/*
 * Looks sprites up by name and turns them into mipmapped RGBA textures on first use. A lookup goes
 * from the map to the source, then through decoding to the upload, and the result stays in the
 * map. An entry with id 0 marks a name that has no picture.
 */
#include "backends/render/GlTextureCache.h"

namespace tidora {

void GlTextureCache::SetSource(SpriteSource source) {
    m_source = std::move(source);
    std::erase_if(m_textures, [](const auto& entry) { return entry.second.id == 0; });  // look again
}

GlTextureCache::~GlTextureCache() {
    for (auto& [name, texture] : m_textures) {
        if (texture.id != 0) {
            glDeleteTextures(1, &texture.id);
        }
    }
}

const GlTextureCache::Texture* GlTextureCache::Find(const std::string& sprite) {
    if (sprite.empty()) {
        return nullptr;
    }
    if (const auto found = m_textures.find(sprite); found != m_textures.end()) {
        return found->second.id != 0 ? &found->second : nullptr;
    }
    std::optional<std::vector<uint8_t>> bytes = m_source ? m_source(sprite) : std::nullopt;
    if (!bytes) {
        m_textures[sprite] = {};
        return nullptr;
    }
    return Add(sprite, DecodeImage(*bytes, sprite));
}

const GlTextureCache::Texture* GlTextureCache::Add(const std::string& sprite, const RgbaImage& image) {
    Texture& texture = m_textures[sprite];
    // For a new name the entry made above keeps id 0, so Find answers null next time without
    // decoding again.
    if (image.IsEmpty()) {
        return nullptr;
    }
    // A name added again keeps its GL id; glTexImage2D replaces the picture under it.
    if (texture.id == 0) {
        glGenTextures(1, &texture.id);
    }
    texture.size = {static_cast<float>(image.width), static_cast<float>(image.height)};
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &texture;
}

}  // namespace tidora
