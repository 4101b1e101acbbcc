/*
 * Holds a string with its style and turns them, on demand, into spans, lines and draw commands.
 * Setters that affect parsing or measuring mark the parsed form stale; Refresh parses again, and
 * Layout rebuilds the lines when they are stale or the wrap width differs, all from const queries
 * through mutable caches. The box comes from OnLayout, so positions and wrapping follow the last
 * rectangle received. LinkAt and Emit place runs by the same arithmetic, which keeps the tap areas
 * over the drawn text; change both together.
 */
#include "platform/ui/Text.h"

#include <limits>

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/UiRect.h"

namespace tidora {

void Text::SetText(std::string text) {
    // Clearing the key makes a later Relocalize return early instead of overwriting this literal
    // text.
    m_key.clear();
    m_parameters.clear();
    Change(m_text, std::move(text));
}

void Text::SetLocalized(std::string key, std::vector<std::string> parameters) {
    m_key = std::move(key);
    m_parameters = std::move(parameters);
    Relocalize();
}

void Text::SetLocalizer(const ILocalizer* localizer) {
    m_localizer = localizer;
    Relocalize();
}

// With no key the current text stays, so passing an empty key to SetLocalized does not blank it.
void Text::Relocalize() {
    if (m_key.empty()) {
        return;
    }
    const ILocalizer& localizer = m_localizer ? *m_localizer : PassThroughLocalizer::Instance();
    Change(m_text, localizer.Localize(m_key, m_parameters));
}

void Text::Refresh() const {
    if (!m_dirty) {
        return;
    }
    if (m_rich) {
        // Percentage sizes are resolved against the style's size during parsing, which is why a
        // font size change has to mark the text dirty and not just the layout.
        m_parsed = RichText::Parse(m_text, m_style.size);
    } else {
        m_parsed = RichText{{RichSpan{m_text, {}, {}, false, -1}}, {}};
    }
    m_dirty = false;
    // No wrap width is expected to equal -1, so this forces the next Layout call to rebuild even
    // if the box has not changed.
    m_layoutWidth = -1;
}

const RichText& Text::Parsed() const {
    Refresh();
    return m_parsed;
}

const TextLayout& Text::Layout() const {
    Refresh();
    const float width = m_wrap ? m_box.width : std::numeric_limits<float>::infinity();
    // Unwrapped text uses infinity, which compares equal to itself, so resizing the box does not
    // rebuild its lines.
    if (width != m_layoutWidth) {
        m_layout = TextLayout::Build(m_parsed, m_style, width);
        m_layoutWidth = width;
    }
    return m_layout;
}

Vector2 Text::PreferredSize(float width) const {
    Refresh();
    // Built apart from the cached layout, so asking for a size at some trial width leaves the
    // lines for the current box alone. A width of zero or less measures the text unwrapped.
    const TextLayout layout = TextLayout::Build(
        m_parsed, m_style, m_wrap && width > 0 ? width : std::numeric_limits<float>::infinity());
    return {layout.width, layout.height};
}

void Text::OnLayout(const UiRect& rect) {
    m_box = rect.Rect();
}

size_t Text::VisibleLineCount() const {
    const TextLayout& layout = Layout();
    if (m_overflow == TextOverflow::Overflow) {
        return layout.lines.size();
    }
    size_t count = 0;
    const Vector2 origin = BlockOrigin();
    for (const auto& line : layout.lines) {
        // Tops are zero or negative going down, so this is the line's bottom edge. In a box from 0
        // to 100 with three lines of 48, the block starts at 100 and the bottoms are 52, 4 and
        // -44, so two lines count. The small tolerance keeps a line that fits exactly from being
        // lost to rounding.
        if (origin.y + line.top - line.height < m_box.YMin() - 0.01f) {
            break;
        }
        ++count;
    }
    return count;
}

Vector2 Text::BlockOrigin() const {
    const TextLayout& layout = Layout();
    const float vertical = VerticalFactor(m_alignment);
    // A block taller than the box starts at the top, so truncation keeps the first lines.
    const float height =
        m_overflow == TextOverflow::Truncate ? std::min(layout.height, m_box.height) : layout.height;
    // The result is the block's top edge, y up: a factor of 0 rests the block on the box's bottom,
    // 1 puts its top at the box's top. A box of 100 and a block of 40 at 0.5 give YMin + 30 + 40.
    return {m_box.XMin(), m_box.YMin() + (m_box.height - height) * vertical + height};
}

std::string Text::LinkAt(Vector2 screen) const {
    const UiRect* rect = GetComponent<UiRect>();
    Vector2 local;
    if (!rect || !rect->ScreenPointToLocal(screen, local)) {
        return {};
    }
    const TextLayout& layout = Layout();
    const Vector2 origin = BlockOrigin();
    const float horizontal = HorizontalFactor(m_alignment);
    // Truncated lines are not drawn, so their links must not answer either.
    const size_t visible = VisibleLineCount();
    for (size_t l = 0; l < visible; ++l) {
        const auto& line = layout.lines[l];
        const float lineX = origin.x + (m_box.width - line.width) * horizontal;
        for (const auto& run : line.runs) {
            // Layout has refreshed m_parsed by now, so the span indices in its runs match these
            // spans.
            const int link = m_parsed.spans[run.span].link;
            const UiBox box{lineX + run.x, origin.y + line.top - line.height, run.width, line.height};
            if (link >= 0 && box.Contains(local)) {
                return m_parsed.links[static_cast<size_t>(link)];
            }
        }
    }
    return {};
}

void Text::Emit(UiDrawList& list, const UiDrawContext& context) const {
    const TextLayout& layout = Layout();
    const Vector2 origin = BlockOrigin();
    const float horizontal = HorizontalFactor(m_alignment);
    const size_t visible = VisibleLineCount();
    // The rectangle's own space maps to the surface by the context box (same scale both ways).
    const float sx = m_box.width > 0 ? context.box.width / m_box.width : context.scale;
    const float sy = m_box.height > 0 ? context.box.height / m_box.height : context.scale;
    const auto toSurface = [&](Vector2 p) {
        return Vector2{context.box.x + (p.x - m_box.XMin()) * sx, context.box.y + (p.y - m_box.YMin()) * sy};
    };
    for (size_t l = 0; l < visible; ++l) {
        const auto& line = layout.lines[l];
        const float lineX = origin.x + (m_box.width - line.width) * horizontal;
        for (const auto& run : line.runs) {
            const RichSpan& span = m_parsed.spans[run.span];
            const Color color = span.color.value_or(GetColor());
            UiDrawCommand command;
            command.kind = UiDrawKind::TextRun;
            command.canvasSortOrder = context.sortOrder;
            // The text's own alpha fades coloured stretches too.
            command.color =
                color.WithAlpha((span.color ? span.color->a * GetColor().a : GetColor().a) * context.alpha);
            const Vector2 min = toSurface({lineX + run.x, origin.y + line.top - line.height});
            const Vector2 max = toSurface({lineX + run.x + run.width, origin.y + line.top});
            command.box = UiBox::FromMinMax(min, max);
            command.baseline = toSurface({lineX + run.x, origin.y + line.Baseline()});
            command.text = run.text;
            // The font size follows the vertical scale alone, while the box uses both scales.
            command.fontSize = run.size * sy;
            command.weight = run.weight;
            command.tabularDigits = m_style.tabularDigits;
            list.commands.push_back(std::move(command));
        }
    }
}

void Text::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<Text>("Tidora.UI.Text", "Tidora.UI")
        .Base<UiGraphic>()
        .Property("m_text", &Text::GetText, &Text::SetText)
        .Property("m_fontSize", &Text::FontSize, &Text::SetFontSize)
        .Property(
            "m_fontWeight", [](const Text& t) { return static_cast<int>(t.FontWeight()); },
            [](Text& t, int weight) {
                // Numbers outside 0 to 2 are accepted: anything above counts as bold, anything
                // below as regular.
                t.SetFontWeight(weight >= 2   ? UiFontWeight::Bold
                                : weight == 1 ? UiFontWeight::Medium
                                              : UiFontWeight::Regular);
            })
        .Property("m_wrap", &Text::Wraps, &Text::SetWraps)
        .Property("m_richText", &Text::IsRichText, &Text::SetRichText);
    components.Add<Text>(registry);
}

}  // namespace tidora
