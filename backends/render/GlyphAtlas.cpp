/*
 * Rasterises font glyphs into one greyscale sheet per weight and pixel size and hands out their
 * quads. Get loads the font file once per weight and packs the starting characters; Glyph adds
 * others on demand through Face::Find and Face::Place. Packing writes only to memory and marks the
 * sheet as not uploaded, and Texture then sends the whole sheet to the GPU. Both fonts and faces
 * are kept until the atlas is destroyed, and so are failed attempts.
 */
#include "backends/render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/log/Log.h"

// A private, static copy of the TrueType rasteriser (the UI toolkit has its own for metrics).
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace tidora {

namespace {

// Packed when a face is made: printable ASCII and Latin-1.
constexpr uint32_t FIRST_CODEPOINT = 32;
constexpr uint32_t LAST_CODEPOINT = 255;
constexpr uint32_t FALLBACK = '?';
constexpr int MAX_SIZE = 256;
// Empty pixels between glyphs, so that linear filtering does not pick up a neighbour's edge.
constexpr int PADDING = 1;

}  // namespace

// stb_truetype keeps a pointer to the bytes in info rather than a copy, so data must stay
// unchanged for as long as info is used.
struct GlyphAtlas::FontFile {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool valid = false;
};

struct GlyphAtlas::Face {
    // Where a glyph sits on the sheet and how it stands on the baseline (y down, pixels).
    struct Packed {
        int x = 0, y = 0, width = 0, height = 0;
        int left = 0, top = 0;
        float advance = 0;
        bool present = true;  // false: the font has none and this is its '?'
    };

    // Null marks a face whose weight has no usable font; Get keeps such a face and answers null
    // for it.
    FontFile* file = nullptr;
    float size = 0;
    float scale = 0;  // font units → pixels at this em size
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    // The pen is the top left corner of the next glyph, and rowHeight is the tallest glyph in the
    // open row.
    int penX = PADDING, penY = PADDING, rowHeight = 0;  // shelf packing, rows top down
    // Entries are not erased, and references to them survive later insertions, so Find can return
    // one.
    std::unordered_map<uint32_t, Packed> glyphs;
    float digitAdvance = 0;
    bool sheetFullReported = false;
    GLuint texture = 0;
    bool uploaded = false;  // the texture holds the sheet as it is

    const Packed& Find(uint32_t codepoint);
    bool Place(int glyphWidth, int glyphHeight, int& x, int& y);
};

// Returns the glyph's place, packing it on the first request. Each outcome is stored, so a
// character is looked up in the font and drawn only once per face. The calls for the fallback end
// after one step, because the fallback itself skips both branches that make them.
const GlyphAtlas::Face::Packed& GlyphAtlas::Face::Find(uint32_t codepoint) {
    if (const auto found = glyphs.find(codepoint); found != glyphs.end()) {
        return found->second;
    }
    const int index = stbtt_FindGlyphIndex(&file->info, static_cast<int>(codepoint));
    // Index 0 is the font's own missing-glyph shape. Other characters borrow the cell of '?' and
    // take no room on the sheet.
    if (index == 0 && codepoint != FALLBACK) {
        Packed missing = Find(FALLBACK);
        missing.present = false;
        return glyphs.emplace(codepoint, missing).first->second;
    }
    Packed packed;
    packed.present = index != 0;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&file->info, index, &advance, &bearing);
    packed.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the baseline with y down, so y0 is negative for a glyph that rises
    // above it.
    stbtt_GetGlyphBitmapBox(&file->info, index, scale, scale, &x0, &y0, &x1, &y1);
    packed.left = x0;
    packed.top = y0;
    const int glyphWidth = x1 - x0, glyphHeight = y1 - y0;
    // A space has an empty box: it keeps its advance and is stored with no size.
    if (glyphWidth > 0 && glyphHeight > 0) {
        if (Place(glyphWidth, glyphHeight, packed.x, packed.y)) {
            packed.width = glyphWidth;
            packed.height = glyphHeight;
            // Place may have enlarged the sheet, so the pixel pointer is taken only after it. The
            // sheet's width is the stride from one row to the next.
            stbtt_MakeGlyphBitmap(&file->info,
                                  pixels.data() + static_cast<size_t>(packed.y) * width + packed.x,
                                  glyphWidth, glyphHeight, width, scale, scale, index);
            uploaded = false;
        } else if (codepoint != FALLBACK) {
            // The sheet is full, and this character stays a '?' for the life of the face. A '?'
            // that does not fit is stored with no size, which leaves only its advance.
            Packed fallback = Find(FALLBACK);
            fallback.present = false;
            return glyphs.emplace(codepoint, fallback).first->second;
        }
    }
    return glyphs.emplace(codepoint, packed).first->second;
}

// Finds room for a glyph in rows filled from left to right, starting a new row or growing the
// sheet as needed. On failure x and y are left alone.
bool GlyphAtlas::Face::Place(int glyphWidth, int glyphHeight, int& x, int& y) {
    if (glyphWidth + 2 * PADDING > width) {
        return false;
    }
    // In a sheet 64 wide with the pen at 50, a glyph of 14 needs 50 + 14 + 1 = 65, so it opens a
    // new row below the tallest glyph of this one.
    if (penX + glyphWidth + PADDING > width) {
        penX = PADDING;
        penY += rowHeight + PADDING;
        rowHeight = 0;
    }
    int grown = height;
    // Worked out on a copy first, so that a glyph that cannot fit leaves the height and the pixels
    // as they were.
    while (penY + glyphHeight + PADDING > grown && grown < MAX_SHEET_HEIGHT) {
        grown *= 2;
    }
    if (penY + glyphHeight + PADDING > grown) {
        if (!sheetFullReported) {
            sheetFullReported = true;
            Log::WarningFormat(
                "Glyph atlas: the sheet of size {0} is full; further characters are drawn as '?'",
                static_cast<int>(size));
        }
        return false;
    }
    if (grown != height) {
        // Rows keep their place when the sheet grows downwards: nothing packed moves.
        height = grown;
        // The width is fixed, so the offset y * width + x of a packed pixel stays the same, and
        // the new rows are filled with zeros.
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    }
    x = penX;
    y = penY;
    penX += glyphWidth + PADDING;
    rowHeight = std::max(rowHeight, glyphHeight);
    return true;
}

GlyphAtlas::GlyphAtlas() = default;

GlyphAtlas::~GlyphAtlas() {
    for (auto& [key, face] : m_faces) {
        // A face whose texture was not asked for has none to delete, so an atlas used only for
        // packing makes no GL call here.
        if (face->texture != 0) {
            glDeleteTextures(1, &face->texture);
        }
    }
}

GlyphAtlas::FontFile* GlyphAtlas::File(UiFontWeight weight) {
    auto& slot = m_files[weight];
    // An invalid entry stays in the map too, so a missing file is tried and reported once per
    // weight.
    if (!slot) {
        slot = std::make_unique<FontFile>();
        const std::string& path = UiFont::Get(weight).Path();
        std::ifstream in(path, std::ios::binary);
        if (!path.empty() && in) {
            slot->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            const int offset = stbtt_GetFontOffsetForIndex(slot->data.data(), 0);
            slot->valid = slot->data.size() > 12 && offset >= 0 &&
                          stbtt_InitFont(&slot->info, slot->data.data(), offset);
        }
        if (!slot->valid) {
            Log::Warning("Glyph atlas: no font file to draw text with; texts are left out");
        }
    }
    return slot->valid ? slot.get() : nullptr;
}

GlyphAtlas::Face* GlyphAtlas::Get(UiFontWeight weight, float size) {
    // Sizes outside 1 to 256 are pulled in: 0.3 becomes 1 and 300 becomes 256.
    const int pixels = std::clamp(static_cast<int>(std::lround(size)), 1, MAX_SIZE);
    auto& slot = m_faces[{static_cast<int>(weight), pixels}];
    if (slot) {
        return slot->file ? slot.get() : nullptr;
    }
    // The slot is filled before the font is looked for, so that a failure is remembered as a face
    // without a file.
    slot = std::make_unique<Face>();
    FontFile* file = File(weight);
    if (!file) {
        return nullptr;
    }
    Face& face = *slot;
    face.file = file;
    face.size = static_cast<float>(pixels);
    face.scale = stbtt_ScaleForMappingEmToPixels(&file->info, face.size);
    // Wide enough for Latin-1 on a roughly square sheet (glyphs average about 0.6 of a cell),
    // starting at half that height: the sheet grows downwards as characters come.
    const int cell = pixels + 4;
    const int glyphCount = static_cast<int>(LAST_CODEPOINT - FIRST_CODEPOINT + 1);
    int side = 64;
    // At size 18 the cell is 22, and 22 * 22 * 224 * 3 / 5 is 65049. The side doubles from 64
    // until its square, 65536, covers that, giving a sheet 256 wide and 128 high.
    while (side * side < cell * cell * glyphCount * 3 / 5) {
        side *= 2;
    }
    face.width = side;
    face.height = std::min(side / 2, MAX_SHEET_HEIGHT);
    face.pixels.assign(static_cast<size_t>(face.width) * static_cast<size_t>(face.height), 0);
    for (uint32_t codepoint = FIRST_CODEPOINT; codepoint <= LAST_CODEPOINT; ++codepoint) {
        face.Find(codepoint);
    }
    // The digits are packed already, so this only reads their advances and keeps the widest.
    for (uint32_t digit = '0'; digit <= '9'; ++digit) {
        face.digitAdvance = std::max(face.digitAdvance, face.Find(digit).advance);
    }
    return &face;
}

bool GlyphAtlas::Glyph(Face& face, uint32_t codepoint, AtlasGlyph& glyph) {
    const Face::Packed& packed = face.Find(codepoint);
    const float width = static_cast<float>(face.width), height = static_cast<float>(face.height);
    // The sheet has y down; the UI has y up.
    glyph.x0 = static_cast<float>(packed.left);
    glyph.x1 = static_cast<float>(packed.left + packed.width);
    // Negating swaps the edges: a glyph with top -9 and height 13 spans y from -4, below the
    // baseline, to 9.
    glyph.y0 = -static_cast<float>(packed.top + packed.height);
    glyph.y1 = -static_cast<float>(packed.top);
    glyph.u0 = static_cast<float>(packed.x) / width;
    glyph.u1 = static_cast<float>(packed.x + packed.width) / width;
    glyph.v0 = static_cast<float>(packed.y + packed.height) / height;
    glyph.v1 = static_cast<float>(packed.y) / height;
    glyph.advance = packed.advance;
    return packed.present;
}

// Asks the font directly and packs nothing.
bool GlyphAtlas::HasGlyph(const Face& face, uint32_t codepoint) {
    return stbtt_FindGlyphIndex(&face.file->info, static_cast<int>(codepoint)) != 0;
}

// The font gives kerning in its own units; the result is in pixels at the face's whole size, and
// DrawText scales it further.
float GlyphAtlas::Kerning(const Face& face, uint32_t a, uint32_t b) {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&face.file->info, static_cast<int>(a), static_cast<int>(b))) *
           face.scale;
}

GLuint GlyphAtlas::Texture(Face& face) {
    // Nothing was packed since the last upload. The texture is not bound on this path, so callers
    // bind the returned id themselves.
    if (face.uploaded) {
        return face.texture;
    }
    if (face.texture == 0) {
        glGenTextures(1, &face.texture);
        glBindTexture(GL_TEXTURE_2D, face.texture);
        // The default filter for shrinking needs mipmaps, which the sheet does not have.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, face.texture);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Defines the whole image again under the same id, so a sheet that has grown gets its new
    // height.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, face.width, face.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 face.pixels.data());
    // Back to GL's initial value, which other uploads expect to find.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    face.uploaded = true;
    return face.texture;
}

float GlyphAtlas::DigitAdvance(const Face& face) {
    return face.digitAdvance;
}

Vector2 GlyphAtlas::SheetSize(const Face& face) {
    return {static_cast<float>(face.width), static_cast<float>(face.height)};
}

}  // namespace tidora
