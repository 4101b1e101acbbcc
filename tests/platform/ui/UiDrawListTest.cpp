/*
 * Builds small canvases and checks the flat list of draw commands they turn into. One test covers
 * the whole path across scenes: canvas order, hierarchy order, conversion from canvas units to
 * pixels, and alpha inherited from a group. The other works on a single canvas and follows an
 * image from its sprite entry to the slices and filled part of its command. Layout has to be
 * current before boxes are compared, because commands carry screen pixels.
 */
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiPalette.h"
#include "platform/ui/UiShape.h"
#include "platform/ui/UiSpriteCatalogue.h"
#include "platform/ui/UiTestSupport.h"

namespace tidora {
namespace {

using test::UiTest;

class UiDrawListTest : public UiTest {};

TEST_F(UiDrawListTest, ElementsEmitInCanvasThenHierarchyOrderInScreenPixels) {
    // With a 1080 by 1920 reference, 720 / 1080 and 1280 / 1920 are both 2/3, so the result does
    // not depend on which side the scaler follows.
    screen.SetSize({720, 1280});  // scale 2/3
    // The canvas with the higher order is created first, so a list that followed creation order
    // would fail.
    Canvas& top = MakeCanvas("Top", 5);
    Pinned(top.Object(), "Badge", {1, 1}, {90, 90}).Object().AddComponent<UiShape>(UiShape::Kind::Circle);

    Canvas& back = MakeCanvas("Back", 0);
    back.Object().AddComponent<UiShape>().SetGradient(ui_palette::BACKGROUND_BOTTOM);
    UiRect& panel = Stretched(back.Object(), "Panel", {64, 64, 64, 64});
    ui_palette::StylePanel(panel.Object().AddComponent<UiShape>());
    panel.Object().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    UiRect& play = Pinned(panel.Object(), "Play", {0.5f, 0}, {600, 160}, {0, 64});
    ui_palette::StylePill(play.Object().AddComponent<UiShape>());
    Text& label = Stretched(play.Object(), "Label").Object().AddComponent<Text>();
    // The tags set colour and size and must not reach the drawn string. The 64 units become about
    // 42.67 pixels, and the white keeps its hue but takes the group's alpha.
    label.SetText("<color=#FFFFFF><size=64>Play</size></color>");

    UiDrawList list;
    BuildUiDrawList(scenes, list);
    // One command for each drawn element: background, panel, pill, label, then the badge of the
    // other canvas.
    ASSERT_EQ(list.Size(), 5u);
    EXPECT_EQ(list.commands[0].kind, UiDrawKind::GradientRect);
    EXPECT_BOX_NEAR(list.commands[0].box, (UiBox{0, 0, 720, 1280}), 1e-3f);

    const UiDrawCommand& panelCommand = list.commands[1];
    EXPECT_EQ(panelCommand.kind, UiDrawKind::RoundedRect);
    EXPECT_NEAR(panelCommand.radius, 28 * 2.0f / 3, 1e-3f) << "radius in pixels";
    EXPECT_NEAR(panelCommand.shadowOffset.y, -12 * 2.0f / 3, 1e-3f);
    EXPECT_FLOAT_EQ(panelCommand.color.a, 0.5f) << "group alpha";
    // The shadow has an alpha of its own, which is multiplied by the group's: 42 / 255 * 0.5 is
    // about 0.082.
    EXPECT_NEAR(panelCommand.shadowColor.a, 0x2A / 255.0f * 0.5f, 1e-5f);

    const UiDrawCommand& pill = list.commands[2];
    EXPECT_NEAR(pill.radius, pill.box.height / 2, 1e-3f) << "fully rounded";
    // The panel's margin of 64 and the button's own offset of 64 add up to 128 units, or 85.33
    // pixels from the bottom. The width is 600 * 2/3 = 400, centred on x 360.
    EXPECT_BOX_NEAR(pill.box, (UiBox{360 - 200, (64 + 64) * 2.0f / 3, 400, 160 * 2.0f / 3}), 1e-3f);

    const UiDrawCommand& text = list.commands[3];
    EXPECT_EQ(text.kind, UiDrawKind::TextRun);
    EXPECT_EQ(text.text, "Play");
    EXPECT_NEAR(text.fontSize, 64 * 2.0f / 3, 1e-3f);
    EXPECT_EQ(text.color, Color::White().WithAlpha(0.5f));
    EXPECT_NEAR(text.box.Center().x, pill.box.Center().x, 1e-2f) << "centred on the button";

    EXPECT_EQ(list.commands[4].kind, UiDrawKind::Circle) << "the higher canvas comes last";
    EXPECT_EQ(list.commands[4].canvasSortOrder, 5);

    panel.Object().GetComponent<CanvasGroup>()->SetAlpha(0);
    // The same list is passed again and shrinks from five to two, so building starts from an empty
    // list. Panel, pill and label go with the group, and the gradient and the badge stay.
    BuildUiDrawList(scenes, list);
    EXPECT_EQ(list.Size(), 2u) << "an invisible group draws nothing";
}

class Catalogue : public IUiSpriteCatalogue {
public:
    // Knows a single sprite. For other names it returns false and leaves info as it was.
    bool Find(const std::string& sprite, UiSpriteInfo& info) const override {
        if (sprite != "panel") {
            return false;
        }
        info = {{256, 128}, {32, 32, 24, 24}};
        return true;
    }
};

TEST_F(UiDrawListTest, ImagesTakeNativeSizesSlicesAndFills) {
    Canvas& canvas = MakeCanvas();
    UiRect& rect = Pinned(canvas.Object(), "Panel", {0, 0}, {10, 10});
    Image& image = rect.Object().AddComponent<Image>();
    image.SetSprite("panel");
    image.SetMode(UiImageMode::Sliced);
    Catalogue catalogue;
    ASSERT_TRUE(image.SetNativeSize(catalogue));
    EXPECT_EQ(rect.SizeDelta(), (Vector2{256, 128}));

    image.SetSprite("missing");
    // A failed lookup keeps the old size and logs one warning, so a missing sprite does not
    // collapse the element.
    EXPECT_FALSE(image.SetNativeSize(catalogue));
    EXPECT_EQ(rect.SizeDelta(), (Vector2{256, 128}));
    EXPECT_EQ(log.Count(LogSeverity::Warning), 1u);

    UiRect& bar = Pinned(canvas.Object(), "Timer", {0, 0}, {400, 40}, {0, 200});
    Image& fill = bar.Object().AddComponent<Image>();
    fill.SetMode(UiImageMode::Filled);
    fill.SetFillAmount(0.25f);
    fill.SetFillsFromEnd(true);

    UiDrawList list;
    canvas.RebuildLayout();
    // This call covers one canvas, and the layout is rebuilt just before it so that the new Timer
    // bar has its box.
    canvas.AppendDrawCommands(list);
    ASSERT_EQ(list.Size(), 2u);
    // The image now names the missing sprite, yet the border of 32 from the last successful lookup
    // is still in use.
    EXPECT_EQ(list.commands[0].slices.left, 32);
    // The bar spans x 0 to 400. A quarter is 100 wide, and filling from the end puts it at 300.
    EXPECT_BOX_NEAR(list.commands[1].FilledBox(), (UiBox{300, 200, 100, 40}), 1e-3f);  // the last quarter
    fill.SetFillAmount(3);
    EXPECT_EQ(fill.FillAmount(), 1) << "kept within 0..1";
}

}  // namespace
}  // namespace tidora
