#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tidora {

enum class UiFontWeight { Regular, Medium, Bold };

// Glyph metrics of one typeface, read from a TrueType file so that text layout gives the same
// widths headless as on screen. Sizes are em sizes in canvas units.
//
// Fonts are found at run time, never shipped in the repository: the folder named by the
// TIDORA_FONTS environment variable, then the system font folders, looking for the rounded
// family first (Quicksand) and a fallback (Comfortaa). When none is found one warning is logged
// and a fixed-advance metric stands in, so that layout still works and stays deterministic.
class UiFont {
public:
    // The shared font of a weight, loaded on first use.
    static const UiFont& Get(UiFontWeight weight);
    // Loads a font file; a file that is missing or not a font gives the fixed-advance metric.
    static std::unique_ptr<UiFont> Load(const std::string& path);
    static std::unique_ptr<UiFont> FixedAdvance();

    ~UiFont();
    UiFont(const UiFont&) = delete;
    UiFont& operator=(const UiFont&) = delete;

    bool IsFixedAdvance() const { return m_info == nullptr; }
    const std::string& Path() const { return m_path; }

    // Horizontal advance of a code point, with the kerning towards the next one (0 for none).
    float Advance(uint32_t codepoint, uint32_t next, float size) const;
    // The widest advance among the digits: counters use it for every digit so they do not jitter.
    float DigitAdvance(float size) const { return m_digitAdvance * size; }
    float Ascent(float size) const { return m_ascent * size; }    // above the baseline, > 0
    float Descent(float size) const { return m_descent * size; }  // below the baseline, > 0
    float LineHeight(float size) const { return (m_ascent + m_descent + m_lineGap) * size; }

private:
    struct Info;
    UiFont() = default;

    std::string m_path;
    std::vector<unsigned char> m_data;
    std::unique_ptr<Info> m_info;
    // Metrics per em, so that a size multiplies them.
    float m_ascent = 0.8f, m_descent = 0.2f, m_lineGap = 0.0f;
    float m_digitAdvance = 0.55f;
    mutable std::unordered_map<uint32_t, float> m_advances;
    mutable std::unordered_map<uint64_t, float> m_kerning;
};

// The UTF-8 code points of `text`; an invalid byte reads as U+FFFD and decoding goes on.
std::vector<uint32_t> DecodeUtf8(const std::string& text);
void AppendUtf8(std::string& out, uint32_t codepoint);

}  // namespace tidora
