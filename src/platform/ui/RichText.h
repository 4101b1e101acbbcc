#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/UiFont.h"

namespace tidora {

// A stretch of text with one style.
struct RichSpan {
    std::string text;
    std::optional<Color> color;  // none: the text's own colour
    std::optional<float> size;   // none: the text's own size
    bool bold = false;
    int link = -1;  // index into RichText::links, -1 for none
};

// Text split by its markup: <color=#RRGGBB[AA]>…</color>, <size=N>…</size> (N in canvas units,
// or N% of the current size), <b>…</b>, <link=id>…</link> (or <link="id">). Tags nest; a closing
// tag ends the innermost tag of its name. Anything that is not a known, well-formed tag is kept
// as literal text, so a stray '<' shows as typed.
struct RichText {
    std::vector<RichSpan> spans;
    std::vector<std::string> links;

    static RichText Parse(const std::string& markup, float baseSize);
    // The text without its tags.
    std::string PlainText() const;
};

}  // namespace tidora
