#include "backends/render/ImageFile.h"

#include <fstream>
#include <iterator>

#include "platform/log/Log.h"

// The image codecs are compiled here only, static so they cannot clash with another copy.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace tidora {

RgbaImage DecodeImage(const std::vector<uint8_t>& bytes, const std::string& name) {
    RgbaImage image;
    int channels = 0;
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Log::ErrorFormat("Image {0}: empty or too large", name);
        return image;
    }
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &image.width,
                                          &image.height, &channels, 4);
    if (!data) {
        Log::ErrorFormat("Image {0}: cannot be decoded ({1})", name, std::string(stbi_failure_reason()));
        return {};
    }
    image.pixels.assign(data,
                        data + static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    stbi_image_free(data);
    return image;
}

RgbaImage LoadImageFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::ErrorFormat("Image {0}: cannot be read", path);
        return {};
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return DecodeImage(bytes, path);
}

bool WritePng(const std::string& path, const RgbaImage& image) {
    if (image.IsEmpty()) {
        return false;
    }
    std::vector<uint8_t> encoded;
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &encoded, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4)) {
        Log::ErrorFormat("Screenshot {0}: PNG encoding failed", path);
        return false;
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    if (!file) {
        Log::ErrorFormat("Screenshot {0}: cannot be written", path);
        return false;
    }
    return true;
}

}  // namespace tidora
