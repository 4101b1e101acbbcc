// Images: the sprite decoder, fed whole files. A decoded image has exactly its pixels, within the caps.
#include <vector>

#include "FuzzSupport.h"
#include "backends/render/ImageFile.h"

using namespace tidora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const RgbaImage image = DecodeImage(std::vector<uint8_t>(data, data + size), "fuzz.png");
    if (!image.IsEmpty()) {
        fuzz::Require(
            ImageSizeProblem(static_cast<uint64_t>(image.width), static_cast<uint64_t>(image.height))
                .empty());
        fuzz::Require(image.pixels.size() ==
                      static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    } else {
        fuzz::Require(image.pixels.empty());
    }
    return 0;
}
