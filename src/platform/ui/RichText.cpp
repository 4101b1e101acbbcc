/*
 * Turns a marked-up string into styled spans that Text draws and TextLayout measures. Parse walks
 * the string, gathering literal characters in a pending buffer that belongs to the style on top of
 * a stack. An accepted tag first flushes that buffer into a span and only then pushes or pops a
 * style, so earlier text keeps its earlier look; a rejected tag stays in the text.
 */
#include "platform/ui/RichText.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace tidora {

namespace {

struct Style {
    std::string tag;  // the tag that opened this style
    std::optional<Color> color;
    std::optional<float> size;
    bool bold = false;
    int link = -1;
};

std::string_view Unquote(std::string_view value) {
    // The length check keeps a value that is one lone quote mark, at once its own first and last
    // character, from being cut as a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<float> ParseSize(std::string_view value, float current) {
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) {
        value.remove_suffix(1);
    }
    // Plain decimal digits only (no sign but '-', no spaces, no hexadecimal), read in the "C"
    // locale the program keeps; the browser's C++ library has no std::from_chars for floats.
    if (value.empty() || value.find_first_not_of("0123456789.-eE") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string text(value);
    char* end = nullptr;
    errno = 0;
    const float number = std::strtof(text.c_str(), &end);
    // The end check refuses text that strtof reads only in part, such as 1.2.3; the range checks
    // refuse zero, negatives and anything above 10000, and they apply to a percentage before it is
    // scaled.
    if (errno == ERANGE || end != text.c_str() + text.size() || !(number > 0) || number > 10000) {
        return std::nullopt;
    }
    // With a current size of 40, 50% gives 20, and another 50% nested inside that gives 10.
    return percent ? current * number / 100.0f : number;
}

}  // namespace

RichText RichText::Parse(const std::string& markup, float baseSize) {
    RichText result;
    std::vector<Style> stack{Style{}};
    std::string pending;
    const auto flush = [&] {
        if (pending.empty()) {
            return;
        }
        const Style& style = stack.back();
        result.spans.push_back({std::move(pending), style.color, style.size, style.bold, style.link});
        pending.clear();
    };
    const auto closeTag = [&](std::string_view name) {
        // The search stops above index 0, so the base style always remains for flush to read.
        // Styles opened inside the closed tag go with it: in <b><size=20>x</b>y, the y is back to
        // the base style and a later </size> stays as literal text.
        for (size_t i = stack.size(); i-- > 1;) {
            if (stack[i].tag == name) {
                flush();
                stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i), stack.end());
                return true;
            }
        }
        return false;
    };

    for (size_t i = 0; i < markup.size(); ++i) {
        const char c = markup[i];
        const size_t close = c == '<' ? markup.find('>', i) : std::string::npos;
        if (close == std::string::npos) {
            pending += c;
            continue;
        }
        const std::string_view tag(markup.data() + i + 1, close - i - 1);
        bool understood = false;
        if (!tag.empty() && tag.front() == '/') {
            const std::string_view name = tag.substr(1);
            understood =
                (name == "color" || name == "size" || name == "b" || name == "link") && closeTag(name);
        } else {
            const size_t equals = tag.find('=');
            const std::string_view name = tag.substr(0, equals);
            const std::string_view value =
                equals == std::string_view::npos ? std::string_view{} : Unquote(tag.substr(equals + 1));
            Style next = stack.back();
            next.tag = std::string(name);
            const float currentSize = stack.back().size.value_or(baseSize);
            if (name == "color" && equals != std::string_view::npos) {
                if (auto color = Color::FromHex(value)) {
                    next.color = color;
                    understood = true;
                }
            } else if (name == "size" && equals != std::string_view::npos) {
                if (auto size = ParseSize(value, currentSize)) {
                    next.size = size;
                    understood = true;
                }
            } else if (name == "b" && equals == std::string_view::npos) {
                next.bold = true;
                understood = true;
            } else if (name == "link" && equals != std::string_view::npos && !value.empty()) {
                // Each link tag gets its own index, even when its identifier repeats an earlier
                // one.
                next.link = static_cast<int>(result.links.size());
                result.links.emplace_back(value);
                understood = true;
            }
            if (understood) {
                flush();
                stack.push_back(std::move(next));
            }
        }
        if (understood) {
            i = close;
        } else {
            // Only the '<' is kept and scanning resumes right after it, so a real tag inside the
            // rejected stretch still counts: <<b> gives a literal '<' followed by bold.
            pending += c;
        }
    }
    flush();
    return result;
}

std::string RichText::PlainText() const {
    std::string out;
    for (const auto& span : spans) {
        out += span.text;
    }
    return out;
}

}  // namespace tidora
