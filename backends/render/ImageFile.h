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

// PNG, JPEG and the other formats stb_image reads; empty (and logged) when unreadable.
RgbaImage LoadImageFile(const std::string& path);
RgbaImage DecodeImage(const std::vector<uint8_t>& bytes, const std::string& name);
bool WritePng(const std::string& path, const RgbaImage& image);

}  // namespace tidora
