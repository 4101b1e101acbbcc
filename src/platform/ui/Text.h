#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/reactive/Event.h"
#include "platform/ui/ILocalizer.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiGraphic.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

enum class TextOverflow {
    Overflow,  // lines below the rectangle are drawn anyway
    Truncate,  // only the lines that fit entirely are drawn
};

// A line or block of text shown on a canvas: one font weight and size, a colour, alignment in
// its rectangle, optional wrapping, and rich-text tags (see RichText) for coloured, resized or
// clickable stretches. A text can also come from a localisation key with parameters.
class Text : public UiGraphic {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    Text() : UiGraphic(Color::FromBytes(0x3A, 0x3A, 0x4A)) {}

    const std::string& GetText() const { return m_text; }
    // Sets the text as shown; forgets any localisation key.
    void SetText(std::string text);

    // The text of `key` in the current language, with "{0}", "{1}", ... standing for parameters.
    void SetLocalized(std::string key, std::vector<std::string> parameters = {});
    const std::string& LocalizationKey() const { return m_key; }
    // Null restores the pass-through default. The localiser must outlive the text.
    void SetLocalizer(const ILocalizer* localizer);
    // Looks the key up again (after a language change).
    void Relocalize();

    UiFontWeight FontWeight() const { return m_style.weight; }
    void SetFontWeight(UiFontWeight weight) { Change(m_style.weight, weight); }
    float FontSize() const { return m_style.size; }
    void SetFontSize(float size) { Change(m_style.size, size > 0 ? size : m_style.size); }
    float LineSpacing() const { return m_style.lineSpacing; }
    void SetLineSpacing(float spacing) { Change(m_style.lineSpacing, spacing > 0 ? spacing : 1.0f); }
    bool TabularDigits() const { return m_style.tabularDigits; }
    void SetTabularDigits(bool tabular) { Change(m_style.tabularDigits, tabular); }
    UiAlignment Alignment() const { return m_alignment; }
    void SetAlignment(UiAlignment alignment) { m_alignment = alignment; }
    bool Wraps() const { return m_wrap; }
    void SetWraps(bool wrap) { Change(m_wrap, wrap); }
    TextOverflow Overflow() const { return m_overflow; }
    void SetOverflow(TextOverflow overflow) { m_overflow = overflow; }
    // Without rich text, tags are shown as typed.
    bool IsRichText() const { return m_rich; }
    void SetRichText(bool rich) { Change(m_rich, rich); }

    // The size the text needs: unwrapped, or wrapped to `width` when it wraps.
    Vector2 PreferredSize(float width) const;
    // Lines as laid out in the current rectangle (as of the last canvas layout).
    const TextLayout& Layout() const;
    const RichText& Parsed() const;
    // The lines drawn (after truncation) and where the block's top-left corner sits in the
    // rectangle's own space.
    size_t VisibleLineCount() const;
    Vector2 BlockOrigin() const;

    // The link under a screen pixel: its identifier, or empty.
    std::string LinkAt(Vector2 screen) const;
    // Raised with the link identifier when a link of this text is tapped.
    Event<const std::string&> EventLinkClicked;

    void Emit(UiDrawList& list, const UiDrawContext& context) const override;
    void OnLayout(const UiRect& rect) override;

private:
    template <typename T>
    void Change(T& field, T value) {
        if (!(field == value)) {
            field = value;
            m_dirty = true;
        }
    }
    void Refresh() const;

    std::string m_text;
    std::string m_key;
    std::vector<std::string> m_parameters;
    const ILocalizer* m_localizer = nullptr;
    TextStyle m_style;
    UiAlignment m_alignment = UiAlignment::Center;
    bool m_wrap = true;
    bool m_rich = true;
    TextOverflow m_overflow = TextOverflow::Overflow;

    // Cached from the last layout.
    UiBox m_box;  // own space of the rectangle
    mutable bool m_dirty = true;
    mutable float m_layoutWidth = -1;
    mutable RichText m_parsed;
    mutable TextLayout m_layout;
};

}  // namespace tidora
