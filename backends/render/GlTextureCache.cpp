#include "backends/render/GlTextureCache.h"

#include <filesystem>

namespace tidora {

GlTextureCache::GlTextureCache(std::string spriteFolder) : m_folder(std::move(spriteFolder)) {}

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
    // Names are content keys, never paths: anything that could leave the folder is refused.
    const bool plainName = sprite.find('/') == std::string::npos && sprite.find('\\') == std::string::npos &&
                           sprite.find("..") == std::string::npos;
    const std::filesystem::path path = std::filesystem::path(m_folder) / (sprite + ".png");
    std::error_code error;
    if (!plainName || !std::filesystem::is_regular_file(path, error)) {
        m_textures[sprite] = {};
        return nullptr;
    }
    return Add(sprite, LoadImageFile(path.string()));
}

const GlTextureCache::Texture* GlTextureCache::Add(const std::string& sprite, const RgbaImage& image) {
    Texture& texture = m_textures[sprite];
    if (image.IsEmpty()) {
        return nullptr;
    }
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
