#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/render/Gl.h"
#include "platform/math/Vector.h"
#include "platform/ui/UiFont.h"

namespace tidora {

// One glyph ready to draw: its quad relative to the pen on the baseline (y up, pixels) and its
// place in the atlas texture.
struct AtlasGlyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad, y up
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

// Glyph atlases baked with stb_truetype from the same font files the UI toolkit measures with, one
// single-channel texture per weight and pixel size (Latin-1). Sizes are rounded to whole pixels and
// baked on first use.
class GlyphAtlas {
public:
    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Face;
    // The face of a weight at a size; null when no font file is available.
    Face* Get(UiFontWeight weight, float size);
    static bool Glyph(const Face& face, uint32_t codepoint, AtlasGlyph& glyph);
    static float Kerning(const Face& face, uint32_t a, uint32_t b);
    static GLuint Texture(const Face& face);
    static float DigitAdvance(const Face& face);

private:
    struct FontFile;
    FontFile* File(UiFontWeight weight);

    std::map<UiFontWeight, std::unique_ptr<FontFile>> m_files;
    std::map<std::pair<int, int>, std::unique_ptr<Face>> m_faces;
};

}  // namespace tidora
