/*
 * Breaks styled spans into measured lines of runs. Build works in three passes: it flattens the
 * spans into glyphs with advances and kerning, chooses glyph ranges for the lines, then turns each
 * range into runs, starting a new run where the span changes. Ranges and runs refer to glyphs and
 * spans by index, so a run can be traced back to its span's colour and link.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace tidora {

namespace {

struct Glyph {
    uint32_t codepoint;
    size_t span;
    float advance;  // without kerning
    float kern;     // towards the next glyph of the same span
};

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t';
}

}  // namespace

TextLayout TextLayout::Build(const RichText& text, const TextStyle& style, float maxWidth) {
    const auto spanSize = [&](size_t span) { return text.spans[span].size.value_or(style.size); };
    const auto spanWeight = [&](size_t span) {
        return text.spans[span].bold ? UiFontWeight::Bold : style.weight;
    };

    std::vector<Glyph> glyphs;
    for (size_t s = 0; s < text.spans.size(); ++s) {
        const UiFont& font = UiFont::Get(spanWeight(s));
        const float size = spanSize(s);
        const std::vector<uint32_t> codepoints = DecodeUtf8(text.spans[s].text);
        for (size_t i = 0; i < codepoints.size(); ++i) {
            const uint32_t c = codepoints[i];
            const uint32_t next = i + 1 < codepoints.size() ? codepoints[i + 1] : 0;
            float advance = c == '\n' ? 0.0f : font.Advance(c, 0, size);
            if (style.tabularDigits && c >= '0' && c <= '9') {
                advance = font.DigitAdvance(size);
            }
            // Kerning is the difference between the advance with and without the next glyph.
            // Tabular digits get none, since it would upset their equal widths.
            const float kern = next && c != '\n' && !(style.tabularDigits && c >= '0' && c <= '9')
                                   ? font.Advance(c, next, size) - font.Advance(c, 0, size)
                                   : 0.0f;
            glyphs.push_back({c, s, advance, kern});
        }
    }

    // Line ranges [begin, end) of glyphs; a line feed or the space a line broke at is left out.
    struct Range {
        size_t begin, end;
    };
    std::vector<Range> ranges;
    size_t begin = 0;
    float x = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (g.codepoint == '\n') {
            ranges.push_back({begin, i});
            begin = i + 1;
            x = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // A space never starts a new line itself, so spaces may run past maxWidth; the next
        // visible glyph triggers the break.
        if (IsSpace(g.codepoint)) {
            lastSpace = i;
            x += g.advance + g.kern;
            continue;
        }
        // With glyphs 10 wide, no kerning and a maxWidth of 100, "hello world" overflows at the d
        // (index 10): the line becomes [0, 5), the next begins at 6, and x restarts at 40 for
        // "worl". Requiring i > begin lets a glyph wider than the line stand alone rather than
        // yield empty lines.
        if (x + g.advance > maxWidth && i > begin) {
            if (lastSpace != SIZE_MAX && lastSpace >= begin) {
                ranges.push_back({begin, lastSpace});
                begin = lastSpace + 1;
            } else {
                ranges.push_back({begin, i});
                begin = i;
            }
            x = 0;
            for (size_t k = begin; k < i; ++k) {
                x += glyphs[k].advance + glyphs[k].kern;
            }
            lastSpace = SIZE_MAX;
        }
        x += g.advance + g.kern;
    }
    // Pushed even when nothing is left, so empty text still has one line and a final line feed
    // adds an empty one.
    ranges.push_back({begin, glyphs.size()});

    TextLayout layout;
    float top = 0;
    const UiFont& baseFont = UiFont::Get(style.weight);
    for (const Range& range : ranges) {
        Line line;
        line.top = top;
        line.ascent = baseFont.Ascent(style.size);
        line.height = baseFont.LineHeight(style.size);
        bool measured = false;
        size_t end = range.end;
        // Trailing spaces stay in the runs but not in the line's width, so they do not shift
        // aligned text.
        while (end > range.begin && IsSpace(glyphs[end - 1].codepoint)) {
            --end;
        }
        float pen = 0;
        for (size_t i = range.begin; i < range.end; ++i) {
            const Glyph& g = glyphs[i];
            const bool lastOfLine = i + 1 == range.end;
            const float step = g.advance + (lastOfLine ? 0.0f : g.kern);
            if (line.runs.empty() || line.runs.back().span != g.span) {
                const UiFontWeight weight = spanWeight(g.span);
                const float size = spanSize(g.span);
                const UiFont& font = UiFont::Get(weight);
                // The first run replaces the base font's metrics instead of being compared with
                // them, so a line of only small text is shorter; the base values serve lines
                // without glyphs.
                if (!measured) {
                    line.ascent = font.Ascent(size);
                    line.height = font.LineHeight(size);
                    measured = true;
                } else {
                    line.ascent = std::max(line.ascent, font.Ascent(size));
                    line.height = std::max(line.height, font.LineHeight(size));
                }
                line.runs.push_back({{}, g.span, pen, 0, size, weight});
            }
            Run& run = line.runs.back();
            AppendUtf8(run.text, g.codepoint);
            run.width += step;
            pen += step;
            if (i + 1 == end) {
                line.width = pen;
            }
        }
        // The ascent is left unscaled, so extra spacing falls below the baseline. Two lines of
        // final height 50 get tops 0 and -50 and a block height of 100.
        line.height *= style.lineSpacing;
        top -= line.height;
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(std::move(line));
    }
    layout.height = -top;
    return layout;
}

}  // namespace tidora
