/*
 * Turns PNG files into RGBA pixels and back through libpng's simplified API. Loading runs from a
 * path through a byte buffer to the decoder, where the file size, the signature and the header's
 * dimensions are checked in that order before pixels are decoded. Writing encodes into memory
 * first and opens the output file only once that has succeeded. Failures are logged and come back
 * as an empty result or false.
 */
#include "backends/render/ImageFile.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"

namespace tidora {

namespace {

bool HasPngSignature(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

}  // namespace

std::string ImageSizeProblem(uint64_t width, uint64_t height) {
    if (width == 0 || height == 0) {
        return "has no pixels";
    }
    // The side test comes first, so the product is at most 8192 x 8192 and cannot overflow. 8192 x
    // 2048 is exactly 16777216 pixels and passes; 8192 x 2049 is refused.
    if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE || width * height > MAX_IMAGE_PIXELS) {
        return Log::Format("is {0} x {1} pixels, larger than the {2} x {2} and {3} pixels allowed", width,
                           height, MAX_IMAGE_SIDE, MAX_IMAGE_PIXELS);
    }
    return {};
}

RgbaImage DecodeImage(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.size() > MAX_IMAGE_FILE_BYTES) {
        Log::ErrorFormat("Image {0}: the file is larger than {1} bytes", name, MAX_IMAGE_FILE_BYTES);
        return {};
    }
    if (!HasPngSignature(bytes)) {
        Log::ErrorFormat("Image {0}: not a PNG file", name);
        return {};
    }
    // The simplified reader keeps libpng's error jumps inside the library; it reports by result.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        Log::ErrorFormat("Image {0}: cannot be decoded ({1})", name, std::string(png.message));
        png_image_free(&png);
        return {};
    }
    // The header alone says how much memory the pixels need: refuse before any is taken.
    if (const std::string problem = ImageSizeProblem(png.width, png.height); !problem.empty()) {
        Log::ErrorFormat("Image {0} {1}", name, problem);
        png_image_free(&png);
        return {};
    }
    // Set after the header is read, because that step fills in the format and flags itself, and
    // before PNG_IMAGE_SIZE, which depends on the format: 100 x 50 pixels take 20000 bytes.
    png.format = PNG_FORMAT_RGBA;
    // A 16-bit file without a gamma chunk holds display values, as drawing tools export them.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    RgbaImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        Log::ErrorFormat("Image {0}: cannot be decoded ({1})", name, std::string(png.message));
        png_image_free(&png);
        return {};
    }
    return image;
}

RgbaImage LoadImageFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::ErrorFormat("Image {0}: cannot be read", path);
        return {};
    }
    std::vector<uint8_t> bytes;
    // Read at most one byte more than allowed, so that a huge file is refused without reading it all.
    bytes.resize(MAX_IMAGE_FILE_BYTES + 1);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer ends the read early; gcount gives the bytes that really
    // arrived. One over the cap keeps its extra byte, which makes DecodeImage refuse it.
    bytes.resize(static_cast<size_t>(file.gcount()));
    return DecodeImage(bytes, path);
}

std::vector<uint8_t> EncodePng(const RgbaImage& image) {
    // libpng takes the buffer's length on faith from width and height, so a mismatched pixel
    // vector must stop here.
    if (image.IsEmpty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        return {};
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) {
        return {};
    }
    std::vector<uint8_t> encoded(size);
    if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
        return {};
    }
    // The second call stores the count it really wrote in `size`; the vector is cut to that.
    encoded.resize(size);
    return encoded;
}

bool WritePng(const std::string& path, const RgbaImage& image) {
    const std::vector<uint8_t> encoded = EncodePng(image);
    if (encoded.empty()) {
        Log::ErrorFormat("Screenshot {0}: PNG encoding failed", path);
        return false;
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    // Closing flushes what is still buffered, so the test below covers a failed open, write or
    // flush alike.
    file.close();
    if (!file) {
        Log::ErrorFormat("Screenshot {0}: cannot be written", path);
        return false;
    }
    return true;
}

}  // namespace tidora
