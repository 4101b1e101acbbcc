#pragma once

#include <limits>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiGeometry.h"

namespace tidora {

struct TextStyle {
    UiFontWeight weight = UiFontWeight::Medium;
    float size = 48;
    float lineSpacing = 1;       // multiplies the font's line height
    bool tabularDigits = false;  // every digit as wide as the widest
};

// Lines of styled runs, measured with the fonts' metrics. Positions are relative to the top-left
// corner of the text block, y up (so baselines are negative).
struct TextLayout {
    struct Run {
        std::string text;
        size_t span = 0;  // index into the rich text's spans
        float x = 0;      // from the start of the line
        float width = 0;
        float size = 0;
        UiFontWeight weight = UiFontWeight::Medium;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;  // without trailing spaces
        float top = 0;    // from the top of the block (≤ 0)
        float height = 0;
        float ascent = 0;
        float Baseline() const { return top - ascent; }
    };

    std::vector<Line> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines

    // Breaks `text` into lines no wider than `maxWidth` (at spaces, or inside a word longer than a
    // line), and at line feeds.
    static TextLayout Build(const RichText& text, const TextStyle& style,
                            float maxWidth = std::numeric_limits<float>::infinity());
};

}  // namespace tidora
