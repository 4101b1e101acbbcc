/*
 * Finds, loads and measures UI fonts, and converts between UTF-8 and code points. Get picks a file
 * for a weight and hands it to Load, which reads the metrics through stb_truetype and stores them
 * per em. Advance then fills its caches on demand and multiplies by the size at the end, so one
 * cached value serves all sizes. A font without m_info is the fixed-advance one, which is what a
 * failed search or load returns.
 */
#include "platform/ui/UiFont.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"

// The only place the TrueType reader is compiled; static, so no symbol can clash with another
// copy linked into the program.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace tidora {

struct UiFont::Info {
    stbtt_fontinfo font;
    float emScale = 1;  // font units → em
};

namespace {

constexpr float FIXED_ADVANCE_EM = 0.55f;

// The fallback family is used in two weights, so Medium takes its regular file there.
const char* FileName(UiFontWeight weight, bool fallback) {
    if (fallback) {
        return weight == UiFontWeight::Bold ? "Comfortaa-Bold.ttf" : "Comfortaa-Regular.ttf";
    }
    switch (weight) {
        case UiFontWeight::Regular:
            return "Quicksand-Regular.ttf";
        case UiFontWeight::Medium:
            return "Quicksand-Medium.ttf";
        default:
            return "Quicksand-Bold.ttf";
    }
}

std::string FindFontFile(UiFontWeight weight) {
    std::vector<std::filesystem::path> folders;
    if (const char* custom = std::getenv("TIDORA_FONTS"); custom && *custom) {
        folders.emplace_back(custom);
    }
    for (const char* root : {"/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts"}) {
        folders.emplace_back(std::filesystem::path(root) / "quicksand");
        folders.emplace_back(std::filesystem::path(root) / "comfortaa");
        folders.emplace_back(root);
    }
    // The family loop is the outer one: a Quicksand file in the last folder wins over a Comfortaa
    // file in the first. The error code overload makes an unreadable folder count as no match
    // instead of throwing.
    for (bool fallback : {false, true}) {
        for (const auto& folder : folders) {
            std::error_code error;
            const auto candidate = folder / FileName(weight, fallback);
            if (std::filesystem::is_regular_file(candidate, error)) {
                return candidate.string();
            }
        }
    }
    return {};
}

}  // namespace

// Defined here because the unique_ptr to Info needs the complete type to destroy it, and the
// header only declares it.
UiFont::~UiFont() = default;

std::unique_ptr<UiFont> UiFont::FixedAdvance() {
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<UiFont>(new UiFont());
}

std::unique_ptr<UiFont> UiFont::Load(const std::string& path) {
    auto font = FixedAdvance();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return font;
    }
    // stb_truetype keeps a pointer into these bytes and does not copy them, so m_data must stay
    // unchanged for as long as m_info is in use.
    font->m_data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    auto info = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(font->m_data.data(), 0);
    if (font->m_data.size() < 12 || offset < 0 || !stbtt_InitFont(&info->font, font->m_data.data(), offset)) {
        // m_info and m_path are still unset here, so the caller gets a working fixed-advance font.
        font->m_data.clear();
        return font;
    }
    // One over the units per em: with 1000 units, an advance of 550 becomes 0.55 em.
    info->emScale = stbtt_ScaleForMappingEmToPixels(&info->font, 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info->font, &ascent, &descent, &lineGap);
    font->m_ascent = ascent * info->emScale;
    // stb_truetype reports the descent as negative below the baseline; the sign is turned to keep
    // Descent positive.
    font->m_descent = -descent * info->emScale;
    font->m_lineGap = lineGap * info->emScale;
    font->m_path = path;
    font->m_info = std::move(info);
    float widest = 0;
    // Must come after m_info is set, or Advance would return the fixed value for every digit.
    // Passing 0 as the next code point leaves kerning out.
    for (uint32_t digit = '0'; digit <= '9'; ++digit) {
        widest = std::max(widest, font->Advance(digit, 0, 1.0f));
    }
    font->m_digitAdvance = widest;
    return font;
}

const UiFont& UiFont::Get(UiFontWeight weight) {
    static std::array<std::unique_ptr<UiFont>, 3> fonts;
    static bool warned = false;
    auto& slot = fonts[static_cast<size_t>(weight)];
    if (!slot) {
        const std::string path = FindFontFile(weight);
        slot = path.empty() ? FixedAdvance() : Load(path);
        if (slot->IsFixedAdvance() && !warned) {
            warned = true;
            Log::Warning(
                path.empty()
                    ? std::string("UI font: no Quicksand or Comfortaa font found (set TIDORA_FONTS); "
                                  "using fixed-advance metrics")
                    : Log::Format("UI font: {0} is not a readable font; using fixed-advance metrics", path));
        }
    }
    return *slot;
}

float UiFont::Advance(uint32_t codepoint, uint32_t next, float size) const {
    if (!m_info) {
        // At size 20 each character is 11 wide, and a line break takes no width.
        return (codepoint == '\n' ? 0.0f : FIXED_ADVANCE_EM) * size;
    }
    auto found = m_advances.find(codepoint);
    if (found == m_advances.end()) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&m_info->font, static_cast<int>(codepoint), &advance, &bearing);
        found = m_advances.emplace(codepoint, advance * m_info->emScale).first;
    }
    float kern = 0;
    if (next != 0) {
        // The first code point fills the upper 32 bits and the next one the lower, so \"AV\" and
        // \"VA\" have separate entries.
        const uint64_t pair = (static_cast<uint64_t>(codepoint) << 32) | next;
        auto cached = m_kerning.find(pair);
        if (cached == m_kerning.end()) {
            const int units = stbtt_GetCodepointKernAdvance(&m_info->font, static_cast<int>(codepoint),
                                                            static_cast<int>(next));
            cached = m_kerning.emplace(pair, units * m_info->emScale).first;
        }
        kern = cached->second;
    }
    return (found->second + kern) * size;
}

// Reads the sequence length from the lead byte, then shifts in six bits per continuation byte. For
// E2 82 AC the lead gives 2, then 0x82, then 0x20AC, the euro sign.
std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char lead = bytes[i];
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
        // Catches a continuation byte with no lead and a sequence cut off by the end of the text.
        if (length == 0 || i + length > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A single byte is taken whole, since the mask for length 1 would be 0x3F and lose a bit.
        uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (bytes[i + k] & 0x3F);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            // Only the lead is skipped, so the bytes after it get their own chance: E2 82 41 gives
            // U+FFFD twice and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

// The reverse of DecodeUtf8: the value's range picks the byte count, and each byte after the lead
// carries six bits. U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace tidora
