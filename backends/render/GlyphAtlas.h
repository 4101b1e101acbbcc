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

// Glyph atlases rasterised with stb_truetype from the same font files the UI toolkit measures
// with, one single-channel sheet per weight and pixel size (rounded to whole pixels). A face
// starts with Latin-1 and packs every other character the first time it is asked for (an ellipsis,
// a dash, whatever the localisation tables hold), growing its sheet when it is full; a character
// the font has no glyph for is drawn as its '?'. The sheet reaches the GPU when its texture is
// asked for, so the packing itself needs no GL context.
class GlyphAtlas {
public:
    // Sheets grow up to this height (their width is fixed when the face is made).
    static constexpr int MAX_SHEET_HEIGHT = 4096;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Face;
    // The face of a weight at a size; null when no font file is available.
    Face* Get(UiFontWeight weight, float size);
    // Packs the glyph first when it is new to the face. False when the font has no glyph for the
    // code point (the '?' is given then).
    static bool Glyph(Face& face, uint32_t codepoint, AtlasGlyph& glyph);
    static bool HasGlyph(const Face& face, uint32_t codepoint);
    static float Kerning(const Face& face, uint32_t a, uint32_t b);
    // The texture with every glyph packed so far: ask for the glyphs of a run first.
    static GLuint Texture(Face& face);
    static float DigitAdvance(const Face& face);
    // The sheet's size in pixels.
    static Vector2 SheetSize(const Face& face);

private:
    struct FontFile;
    FontFile* File(UiFontWeight weight);

    std::map<UiFontWeight, std::unique_ptr<FontFile>> m_files;
    std::map<std::pair<int, int>, std::unique_ptr<Face>> m_faces;
};

}  // namespace tidora
