/*
 * Builds tiny image files in memory and checks what DecodeImage makes of them. Accepted layouts
 * must give back the sample's RGBA pixels with no error logged; refused input must give an empty
 * picture and exactly one error. The helpers encode the sample through libpng and then edit the
 * PNG's chunks byte by byte, either to strip colour information or to forge a size. The fixture's
 * sink captures the log lines both tests count.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "backends/render/ImageFile.h"
#include "platform/log/Log.h"

namespace tidora {
namespace {

// A 3 x 2 picture whose every pixel differs, so that rows and channels cannot be mixed up.
RgbaImage Sample() {
    RgbaImage image;
    image.width = 3;
    image.height = 2;
    // Pixel 0 is (0, 255, 7, 255) and pixel 5 is (200, 105, 12, 250), so no channel leaves the
    // range of a byte. Alpha varies too, which shows up a decoder that drops it.
    for (int i = 0; i < image.width * image.height; ++i) {
        image.pixels.insert(image.pixels.end(),
                            {static_cast<uint8_t>(40 * i), static_cast<uint8_t>(255 - 30 * i),
                             static_cast<uint8_t>(7 + i), static_cast<uint8_t>(255 - i)});
    }
    return image;
}

// PNG stores its integers with the most significant byte first.
uint32_t ReadU32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The PNG without the chunks named in `drop` ("gAMA", ...).
std::vector<uint8_t> WithoutChunks(const std::vector<uint8_t>& bytes,
                                   std::initializer_list<const char*> drop) {
    // The 8-byte signature comes before the first chunk and is kept as it is.
    std::vector<uint8_t> kept(bytes.begin(), bytes.begin() + 8);
    for (size_t at = 8; at + 12 <= bytes.size();) {
        // A chunk is a 4-byte length, a 4-byte name, the data and a 4-byte checksum, so one with 4
        // data bytes takes 16. The length is taken at its word: the input has to be a complete
        // PNG.
        const size_t size = 12 + ReadU32(bytes.data() + at);
        bool dropped = false;
        for (const char* name : drop) {
            dropped = dropped || std::memcmp(bytes.data() + at + 4, name, 4) == 0;
        }
        if (!dropped) {
            kept.insert(kept.end(), bytes.begin() + static_cast<long>(at),
                        bytes.begin() + static_cast<long>(at + size));
        }
        at += size;
    }
    return kept;
}

// The sample as a 16-bit file (values v * 257, no gamma chunk, as drawing tools export) or as a
// palette file.
std::vector<uint8_t> EncodeAs(uint32_t format, const RgbaImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = format;
    std::vector<uint16_t> wide;
    std::vector<uint8_t> indexes;
    const void* pixels = image.pixels.data();
    const void* colormap = nullptr;
    if (format & PNG_FORMAT_FLAG_LINEAR) {
        for (uint8_t value : image.pixels) {
            // Multiplying by 257 repeats the byte in both halves: 200 (0xC8) becomes 51400
            // (0xC8C8), and 255 becomes the full 65535.
            wide.push_back(static_cast<uint16_t>(value * 257));
        }
        pixels = wide.data();
    } else if (format & PNG_FORMAT_FLAG_COLORMAP) {
        // Each pixel gets a palette entry of its own, so the sample's pixels serve as the colour
        // map and the indexes simply count from 0 to 5.
        for (int i = 0; i < image.width * image.height; ++i) {
            indexes.push_back(static_cast<uint8_t>(i));
        }
        pixels = indexes.data();
        colormap = image.pixels.data();
        png.colormap_entries = static_cast<png_uint_32>(image.width * image.height);
    }
    png_alloc_size_t size = 0;
    // With no buffer this call only reports the size needed; the second one writes. The row stride
    // of 0 stands for tightly packed rows.
    png_image_write_to_memory(&png, nullptr, &size, 0, pixels, 0, colormap);
    std::vector<uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels, 0, colormap)) << png.message;
    bytes.resize(size);
    // libpng marks its 16-bit output as linear light. If that mark stayed, a decoder could convert
    // the colours and they would no longer match the sample.
    return WithoutChunks(bytes, {"gAMA", "cHRM", "sRGB"});
}

// Rewrites the header's size and its checksum, so that only the caps can refuse the file.
std::vector<uint8_t> WithHeaderSize(std::vector<uint8_t> bytes, uint32_t width, uint32_t height) {
    uint8_t* header = bytes.data() + 8;  // length, "IHDR", width, height, ...
    for (int i = 0; i < 4; ++i) {
        // Offsets count from the start of the chunk, past its length and name. A width of 8000
        // (0x1F40) is written as 0, 0, 0x1F, 0x40.
        header[8 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        header[12 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    const uint32_t length = ReadU32(header);
    // The checksum covers the name and the data but not the length field: 4 + 13 bytes for this
    // header.
    uint32_t crc = static_cast<uint32_t>(crc32(0, header + 4, 4 + length));
    for (int i = 0; i < 4; ++i) {
        header[8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    }
    return bytes;
}

class ImageFileTest : public ::testing::Test {
protected:
    // Refused files log errors on purpose, so the console is silenced for the test and switched
    // back on afterwards.
    ImageFileTest() { Log::SetConsoleEnabled(false); }
    ~ImageFileTest() override { Log::SetConsoleEnabled(true); }
    CaptureLogSink log;
};

TEST_F(ImageFileTest, PngLayoutsDecodeToTheSameRgbaPixels) {
    const RgbaImage sample = Sample();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // Largest difference allowed in a channel; 0 demands the exact value.
        int tolerance;
    };
    const Case cases[] = {
        {"8-bit RGBA", EncodePng(sample), 0},
        {"16-bit RGBA", EncodeAs(PNG_FORMAT_LINEAR_RGB_ALPHA, sample), 4},
        {"palette", EncodeAs(PNG_FORMAT_RGBA_COLORMAP, sample), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaImage decoded = DecodeImage(c.bytes, c.name);
        ASSERT_EQ(decoded.width, 3);
        ASSERT_EQ(decoded.height, 2);
        // Has to stop the test on a mismatch, since the loop below indexes the decoded pixels by
        // the sample's size.
        ASSERT_EQ(decoded.pixels.size(), sample.pixels.size());
        for (size_t i = 0; i < sample.pixels.size(); ++i) {
            // libpng narrows 16-bit colour with alpha through linear light: a few steps of rounding.
            EXPECT_NEAR(decoded.pixels[i], sample.pixels[i], c.tolerance) << i;
        }
    }
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(ImageFileTest, AnythingButAPngWithinTheCapsIsRefusedAndLogged) {
    const std::vector<uint8_t> png = EncodePng(Sample());
    // Half the file still starts with the PNG signature, so it is expected to fail in decoding and
    // not as a foreign format.
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<uint8_t> badChecksum = png;
    // The signature takes bytes 0 to 7, the length and name 8 to 15, the data 16 to 28 and the
    // checksum 29 to 32. Flipping byte 30 therefore spoils the checksum and leaves the picture's
    // size intact.
    badChecksum[30] ^= 0xFF;  // inside the header chunk
    // A complete 1 x 1 picture with three two-byte samples, so it is refused for its format and
    // not for missing data.
    const std::string ppm16 = "P6\n1 1\n65535\n\xFF\xFF\xFF\xFF\xFF\xFF";
    std::vector<uint8_t> bmp = {'B', 'M'};
    bmp.resize(89, 0xFF);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* logged;
    };
    // The too-wide case has a height of 1, which keeps its pixel count small and leaves the side
    // as what is over the limit; 8000 by 8000 makes 64 million pixels.
    const Case cases[] = {
        {"empty", {}, "not a PNG"},
        {"16-bit PPM", std::vector<uint8_t>(ppm16.begin(), ppm16.end()), "not a PNG"},
        {"BMP", bmp, "not a PNG"},
        {"JPEG", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0}, "not a PNG"},
        {"truncated PNG", truncated, "cannot be decoded"},
        {"damaged header", badChecksum, "cannot be decoded"},
        {"wider than allowed", WithHeaderSize(png, MAX_IMAGE_SIDE + 1, 1), "larger than"},
        {"more pixels than allowed", WithHeaderSize(png, 8000, 8000), "larger than"},
        {"a million by a million", WithHeaderSize(png, 1000000, 1000000), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sink is shared by all cases, so earlier errors must go before this one is counted.
        log.Clear();
        const RgbaImage decoded = DecodeImage(c.bytes, "sprite.png");
        EXPECT_TRUE(decoded.IsEmpty());
        EXPECT_TRUE(decoded.pixels.empty());
        EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
        // Together with the count above, this shows that the single error is the expected one.
        EXPECT_EQ(log.Count(LogSeverity::Error, c.logged), 1u)
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
}

}  // namespace
}  // namespace tidora
