#include "backends/render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"

// A private, static copy of the TrueType rasteriser (the UI toolkit has its own for metrics).
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace tidora {

namespace {

constexpr int FIRST_CODEPOINT = 32;
constexpr int LAST_CODEPOINT = 255;
constexpr int GLYPH_COUNT = LAST_CODEPOINT - FIRST_CODEPOINT + 1;
constexpr int MAX_SIZE = 256;

}  // namespace

struct GlyphAtlas::FontFile {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool valid = false;
};

struct GlyphAtlas::Face {
    FontFile* file = nullptr;
    float size = 0;
    float scale = 0;  // font units → pixels at this em size
    int width = 0, height = 0;
    GLuint texture = 0;
    std::vector<stbtt_packedchar> chars;
    float digitAdvance = 0;
};

GlyphAtlas::GlyphAtlas() = default;

GlyphAtlas::~GlyphAtlas() {
    for (auto& [key, face] : m_faces) {
        if (face->texture != 0) {
            glDeleteTextures(1, &face->texture);
        }
    }
}

GlyphAtlas::FontFile* GlyphAtlas::File(UiFontWeight weight) {
    auto& slot = m_files[weight];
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
    const int pixels = std::clamp(static_cast<int>(std::lround(size)), 1, MAX_SIZE);
    auto& slot = m_faces[{static_cast<int>(weight), pixels}];
    if (slot) {
        return slot->texture != 0 ? slot.get() : nullptr;
    }
    slot = std::make_unique<Face>();
    FontFile* file = File(weight);
    if (!file) {
        return nullptr;
    }
    Face& face = *slot;
    face.file = file;
    face.size = static_cast<float>(pixels);
    face.scale = stbtt_ScaleForMappingEmToPixels(&file->info, face.size);
    // Roughly square, large enough for every glyph with a pixel of padding.
    const int cell = pixels + 4;
    int side = 64;
    while (side * side < cell * cell * GLYPH_COUNT * 5 / 4) {
        side *= 2;
    }
    face.width = side;
    face.height = side;
    std::vector<unsigned char> bitmap(static_cast<size_t>(side) * static_cast<size_t>(side));
    face.chars.resize(GLYPH_COUNT);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, bitmap.data(), side, side, 0, 1, nullptr)) {
        return nullptr;
    }
    stbtt_PackFontRange(&pack, file->data.data(), 0, STBTT_POINT_SIZE(face.size), FIRST_CODEPOINT,
                        GLYPH_COUNT, face.chars.data());
    stbtt_PackEnd(&pack);
    for (int d = '0'; d <= '9'; ++d) {
        face.digitAdvance =
            std::max(face.digitAdvance, face.chars[static_cast<size_t>(d - FIRST_CODEPOINT)].xadvance);
    }
    glGenTextures(1, &face.texture);
    glBindTexture(GL_TEXTURE_2D, face.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &face;
}

bool GlyphAtlas::Glyph(const Face& face, uint32_t codepoint, AtlasGlyph& glyph) {
    if (codepoint < FIRST_CODEPOINT || codepoint > LAST_CODEPOINT) {
        codepoint = '?';
    }
    float x = 0, y = 0;
    stbtt_aligned_quad quad;
    stbtt_GetPackedQuad(face.chars.data(), face.width, face.height,
                        static_cast<int>(codepoint) - FIRST_CODEPOINT, &x, &y, &quad, 0);
    // The packer works with y down; the UI has y up.
    glyph = {quad.x0, -quad.y1, quad.x1, -quad.y0, quad.s0, quad.t1, quad.s1, quad.t0, x};
    return true;
}

float GlyphAtlas::Kerning(const Face& face, uint32_t a, uint32_t b) {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&face.file->info, static_cast<int>(a), static_cast<int>(b))) *
           face.scale;
}

GLuint GlyphAtlas::Texture(const Face& face) {
    return face.texture;
}

float GlyphAtlas::DigitAdvance(const Face& face) {
    return face.digitAdvance;
}

}  // namespace tidora
