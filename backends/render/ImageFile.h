#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tidora {

// An 8-bit RGBA picture, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y) from the top-left corner; nothing outside.
    const uint8_t* At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return nullptr;
        }
        return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
};

// Images are PNG files, the one format the content ships, decoded by libpng. The caps are checked
// on the file's size and on the header's dimensions before any pixel memory is taken.
inline constexpr size_t MAX_IMAGE_FILE_BYTES = 32u * 1024u * 1024u;
inline constexpr uint32_t MAX_IMAGE_SIDE = 8192;
inline constexpr uint64_t MAX_IMAGE_PIXELS = 16u * 1024u * 1024u;

// Empty when an image of that size may be decoded; otherwise why not.
std::string ImageSizeProblem(uint64_t width, uint64_t height);

// Empty (and logged) when the file is not a readable PNG within the caps.
RgbaImage LoadImageFile(const std::string& path);
RgbaImage DecodeImage(const std::vector<uint8_t>& bytes, const std::string& name);
// The PNG bytes of `image`; empty when it has no pixels.
std::vector<uint8_t> EncodePng(const RgbaImage& image);
bool WritePng(const std::string& path, const RgbaImage& image);

}  // namespace tidora
