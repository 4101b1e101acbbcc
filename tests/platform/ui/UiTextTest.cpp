/*
 * Checks text from markup to drawing: parsing into styled spans, breaking spans into lines, font
 * metrics with their fallback, and the component that localises, truncates and aligns. Expected
 * widths and heights are mostly measured with the same font at run time, so the tests hold for
 * whichever font is installed. Two of them skip when there is only the fixed-advance fallback.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ILocalizer.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiTestSupport.h"

namespace tidora {
namespace {

using test::UiTest;

// One markup string and what parsing must give, with the three lists parallel by span. An empty
// size means the span sets none of its own. A link is an index into the parsed link list, -1 for
// no link: the first link gets 0, the next 1.
struct SpanCase {
    const char* markup;
    std::vector<std::string> texts;  // the spans, in order
    std::vector<std::optional<float>> sizes;
    std::vector<int> links;
};

TEST(RichTextTest, SplitsMarkupIntoStyledSpansAndKeepsWhatIsNotATag) {
    const std::optional<float> none;
    const SpanCase cases[] = {
        {"plain", {"plain"}, {none}, {-1}},
        {"Welcome\n<color=#4CD964><size=80>Tidora</size></color>!",
         {"Welcome\n", "Tidora", "!"},
         {none, 80.0f, none},
         {-1, -1, -1}},
        {"<size=50%>half</size>", {"half"}, {24.0f}, {-1}},
        {"a < b and c > d", {"a < b and c > d"}, {none}, {-1}},
        {"<color=#zz0000>bad</color>", {"<color=#zz0000>bad</color>"}, {none}, {-1}},
        {"<i>unknown</i>", {"<i>unknown</i>"}, {none}, {-1}},
        {"<size=-3>x", {"<size=-3>x"}, {none}, {-1}},
        {"Read the <link=\"terms\">terms</link> and <link=privacy>policy</link>",
         {"Read the ", "terms", " and ", "policy"},
         {none, none, none, none},
         {-1, 0, -1, 1}},
        {"<size=60>open to the end", {"open to the end"}, {60.0f}, {-1}},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.markup);
        // Percentages are taken of this base size, so size=50% gives 24. Malformed or unknown tags
        // must come back as literal text.
        const RichText rich = RichText::Parse(c.markup, 48);
        // An assertion rather than an expectation, because the loop below indexes the spans by the
        // expected count.
        ASSERT_EQ(rich.spans.size(), c.texts.size());
        for (size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(rich.spans[i].text, c.texts[i]) << i;
            EXPECT_EQ(rich.spans[i].size, c.sizes[i]) << i;
            EXPECT_EQ(rich.spans[i].link, c.links[i]) << i;
        }
    }
    const RichText colored = RichText::Parse("<color=#4CD964>ok</color>", 48);
    EXPECT_EQ(colored.spans[0].color, Color::FromHex("#4CD964"));
    EXPECT_EQ(RichText::Parse("<link=a>x</link><link=b>y</link>", 48).links,
              (std::vector<std::string>{"a", "b"}));
}

TEST(TextLayoutTest, BreaksAtSpacesWithinTheWidthAndInsideOverlongWords) {
    const UiFont& font = UiFont::Get(UiFontWeight::Medium);
    // Measures a string on one line, with no width limit passed, as the yardstick for the wrapped
    // layouts.
    const auto width = [&](const std::string& s) {
        TextStyle style;
        return TextLayout::Build(RichText::Parse(s, 48), style).width;
    };
    TextStyle style;
    const RichText words = RichText::Parse("milk juice cheese", 48);
    // Room for two words but not three.
    const float room = (width("milk juice") + width("milk juice cheese")) / 2;
    const TextLayout layout = TextLayout::Build(words, style, room);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].runs[0].text, "milk juice");
    EXPECT_EQ(layout.lines[1].runs[0].text, "cheese");
    EXPECT_NEAR(layout.lines[0].width, width("milk juice"), 1e-3f) << "the space it broke at is not counted";
    EXPECT_NEAR(layout.height, 2 * font.LineHeight(48), 1e-3f);

    // A word wider than the line is cut where it no longer fits.
    const TextLayout cut =
        TextLayout::Build(RichText::Parse("yogurtyogurtyogurt", 48), style, width("yogurt") + 1);
    // Three repeats of the word with room for one, plus one unit of slack, give three lines
    // although there is no space to break at.
    ASSERT_EQ(cut.lines.size(), 3u);
    for (const auto& line : cut.lines) {
        EXPECT_LE(line.width, width("yogurt") + 1);
    }

    // Line feeds break; a bigger size raises its line.
    const TextLayout mixed = TextLayout::Build(RichText::Parse("a\n<size=96>b</size>", 48), style);
    ASSERT_EQ(mixed.lines.size(), 2u);
    EXPECT_NEAR(mixed.lines[1].height, font.LineHeight(96), 1e-3f);
    // Line tops count downwards from 0, so the second line starts at minus the height of the
    // first.
    EXPECT_NEAR(mixed.lines[1].top, -font.LineHeight(48), 1e-3f);
}

TEST(TextLayoutTest, TabularDigitsGiveEveryNumberOfADigitCountTheSameWidth) {
    TextStyle style;
    style.size = 64;
    // Takes the style by reference, so switching tabularDigits on further down changes what later
    // calls measure.
    const auto width = [&](const char* digits) {
        return TextLayout::Build(RichText::Parse(digits, 64), style).width;
    };
    // With fixed advances all digits are equally wide already, and the check that they differ at
    // first would fail.
    if (UiFont::Get(UiFontWeight::Medium).IsFixedAdvance()) {
        GTEST_SKIP() << "no UI font installed";
    }
    ASSERT_NE(width("1111"), width("8808")) << "the font's own digits are proportional";
    style.tabularDigits = true;
    EXPECT_FLOAT_EQ(width("1111"), width("8808"));
    EXPECT_FLOAT_EQ(width("1111"), 4 * UiFont::Get(UiFontWeight::Medium).DigitAdvance(64));
}

TEST(UiFontTest, AMissingOrBrokenFileFallsBackToFixedAdvances) {
    for (const std::string path : {"/nonexistent/font.ttf", "/etc/hostname"}) {
        const auto font = UiFont::Load(path);
        EXPECT_TRUE(font->IsFixedAdvance()) << path;
        // The fallback advance is 0.55 of the font size, here 55 at size 100.
        EXPECT_FLOAT_EQ(font->Advance('W', 'a', 100), 55);
        EXPECT_GT(font->LineHeight(100), 0);
    }
    const UiFont& shared = UiFont::Get(UiFontWeight::Bold);
    if (shared.IsFixedAdvance()) {
        GTEST_SKIP() << "no UI font installed";
    }
    EXPECT_GT(shared.Advance('W', 0, 100), shared.Advance('i', 0, 100)) << "real metrics are proportional";
}

class UiTextTest : public UiTest {};

// Leaves the key's placeholders unfilled and appends the parameters, so the result shows exactly
// what the text component handed over.
class BracketLocalizer : public ILocalizer {
public:
    std::string Localize(std::string_view key, const std::vector<std::string>& parameters) const override {
        std::string out = "[" + std::string(key) + "]";
        for (const auto& p : parameters) {
            out += " " + p;
        }
        return out;
    }
};

TEST_F(UiTextTest, LocalisedTextsFillParametersAndFollowTheirLocalizer) {
    Canvas& canvas = MakeCanvas();
    Text& text = canvas.Object().CreateChild("Label").AddComponent<Text>();
    text.SetLocalized("Level {0} of {1}, {2} and {x}", {"3", "10"});
    EXPECT_EQ(text.GetText(), "Level 3 of 10, {2} and {x}") << "missing parameters stay as written";

    BracketLocalizer brackets;
    // Setting a localizer must translate the text again at once; no Relocalize call comes between.
    text.SetLocalizer(&brackets);
    EXPECT_EQ(text.GetText(), "[Level {0} of {1}, {2} and {x}] 3 10");
    text.SetText("plain");
    text.Relocalize();
    EXPECT_EQ(text.GetText(), "plain") << "a plain text forgets its key";
}

TEST_F(UiTextTest, TruncationKeepsTheLinesThatFitAndAlignmentPlacesTheBlock) {
    Canvas& canvas = MakeCanvas();
    UiRect& rect = Pinned(canvas.Object(), "Label", {0, 0}, {400, 100});
    Text& text = rect.Object().AddComponent<Text>();
    text.SetText("one\ntwo\nthree\nfour");
    text.SetFontSize(40);
    canvas.RebuildLayout();
    const float line = UiFont::Get(UiFontWeight::Medium).LineHeight(40);
    // Only whole lines count: if a line were 45 high, 100 / 45 would leave room for 2.
    const size_t fitting = static_cast<size_t>(100 / line);
    // Makes sure that the box is too low for all four lines, so truncation has something to drop.
    ASSERT_LT(fitting, 4u);

    EXPECT_EQ(text.VisibleLineCount(), 4u) << "overflow draws everything";
    text.SetOverflow(TextOverflow::Truncate);
    EXPECT_EQ(text.VisibleLineCount(), fitting);

    text.SetOverflow(TextOverflow::Overflow);
    text.SetText("hi");
    text.SetAlignment(UiAlignment::BottomRight);
    canvas.RebuildLayout();
    UiDrawList list;
    canvas.AppendDrawCommands(list);
    ASSERT_EQ(list.Size(), 1u);
    // The rectangle starts at the canvas's lower-left corner and is 400 wide, so a block aligned
    // bottom right ends at x = 400 and rests on y = 0.
    EXPECT_NEAR(list.commands[0].box.XMax(), 400, 1e-3f);
    EXPECT_NEAR(list.commands[0].box.YMin(), 0, 1e-3f);
}

}  // namespace
}  // namespace tidora
