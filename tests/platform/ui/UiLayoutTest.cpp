/*
 * Checks where rectangles end up after layout, from anchors and margins to layout groups and
 * wrapped text. Nearly every test builds a small canvas, calls RebuildLayout and compares boxes
 * given as x, y, width and height in pixels, with y growing upwards. The first ones vary the
 * screen, its safe area and the scaler, and later ones add nesting, scale, and a world canvas seen
 * through a camera. Boxes belong to the last rebuild, so each change is followed by another one
 * before it is compared.
 */
#include <cmath>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UiGridLayout.h"
#include "platform/ui/UiLayoutElement.h"
#include "platform/ui/UiLinearLayout.h"
#include "platform/ui/UiTestSupport.h"

namespace tidora {
namespace {

using test::UiTest;

class UiLayoutTest : public UiTest {};

struct ScalerCase {
    Vector2 screen;
    float match;
    float scale;  // expected pixels per canvas unit
};

// A 600 × 160 button 200 units above the bottom centre and a panel stretched with 64-unit
// margins, on phones of several shapes.
TEST_F(UiLayoutTest, PinnedAndStretchedRectanglesFollowTheScaler) {
    // The reference size is 1080 by 1920. Match 0 uses the width ratio, 1 the height ratio, and
    // values between blend them as powers: for 1440 by 3200 at 0.5 the ratios 1.333 and 1.667 give
    // sqrt(2.222), about 1.491.
    const ScalerCase cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},
        {{720, 1280}, 0.0f, 2.0f / 3.0f},
        {{1080, 2340}, 0.0f, 1.0f},                                        // taller phone, width kept
        {{1080, 2340}, 1.0f, 2340.0f / 1920.0f},                           // height kept
        {{1440, 3200}, 0.5f, std::sqrt(1440.0f / 1080 * 3200.0f / 1920)},  // geometric blend
        {{1920, 1080}, 0.0f, 1920.0f / 1080},                              // landscape, width kept
    };
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        screen.SetSize(c.screen);
        Canvas& canvas = MakeCanvas();
        CanvasScaler scaler;
        scaler.matchWidthOrHeight = c.match;
        canvas.SetScaler(scaler);
        UiRect& button = Pinned(canvas.Object(), "Button", {0.5f, 0}, {600, 160}, {0, 200});
        UiRect& panel = Stretched(canvas.Object(), "Panel", {64, 64, 64, 64});
        canvas.RebuildLayout();

        const float s = c.scale;
        EXPECT_NEAR(canvas.ScaleFactor(), s, 1e-4f);
        // Sizes and offsets scale but the anchor stays on the screen's centre line. At 720 by 1280
        // the button starts at 360 - 200 = 160, is 133.33 up, and measures 400 by 106.67.
        EXPECT_BOX_NEAR(Box(button), (UiBox{c.screen.x / 2 - 300 * s, 200 * s, 600 * s, 160 * s}), 0.01f);
        // Margins are taken off both sides after scaling, so the panel is the screen less 128
        // scaled units in each direction.
        EXPECT_BOX_NEAR(Box(panel), (UiBox{64 * s, 64 * s, c.screen.x - 128 * s, c.screen.y - 128 * s}),
                        0.01f);
        canvas.Object().DestroyImmediate();
    }
}

TEST_F(UiLayoutTest, NotchedSafeAreaInsetsFitARectangleToTheSafePixels) {
    struct Case {
        Vector2 screen;
        UiBox safe;
        float match;
    };
    // The safe box is in pixels from the bottom-left corner. The first case leaves 102 pixels free
    // at the bottom and 132 at the top.
    const Case cases[] = {
        {{1080, 2340}, {0, 102, 1080, 2340 - 102 - 132}, 0},
        {{1170, 2532}, {0, 102, 1170, 2532 - 102 - 141}, 1},
        {{2340, 1080}, {132, 63, 2340 - 264, 1080 - 63}, 0.5f},  // landscape, notch at the side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        screen.SetSize(c.screen, c.safe);
        Canvas& canvas = MakeCanvas();
        CanvasScaler scaler;
        scaler.matchWidthOrHeight = c.match;
        canvas.SetScaler(scaler);
        // The insets are read after the screen and the scaler are set, because they are in canvas
        // units and depend on the scale. In the second case the scale is 2532 / 1920 = 1.31875, so
        // the 102 pixels at the bottom become about 77.3 units.
        UiRect& safe = Stretched(canvas.Object(), "Safe", canvas.SafeAreaInsets());
        canvas.RebuildLayout();
        EXPECT_BOX_NEAR(Box(safe), c.safe, 0.01f);
        canvas.Object().DestroyImmediate();
    }
}

TEST(UiScreenTest, ReportsRealChangesOnlyAndKeepsTheSafeAreaOnScreen) {
    UiScreen phone({1080, 1920});
    int resized = 0;
    std::vector<ScreenOrientation> turns;
    auto a = phone.EventResolutionChanged.Subscribe([&](Vector2) { ++resized; });
    auto b = phone.EventOrientationChanged.Subscribe([&](ScreenOrientation o) { turns.push_back(o); });

    // Setting the size it already has must stay silent, so listeners do not lay out again for
    // nothing.
    phone.SetSize({1080, 1920});
    EXPECT_EQ(resized, 0);
    // The safe box runs from x -10 to 1990 and is cut to 0..1080. Its vertical span, 102 to 2208,
    // already fits the height of 2340.
    phone.SetSize({1080, 2340}, {-10, 102, 2000, 2106});
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(phone.SafeArea(), (UiBox{0, 102, 1080, 2106})) << "clipped to the screen";
    phone.SetSize({0, -5});
    EXPECT_EQ(phone.Size(), (Vector2{1, 1})) << "never a zero size to divide by";

    phone.SetOrientation(ScreenOrientation::LandscapeLeft);
    // FaceUp raises no event and does not replace the remembered orientation, so the return to
    // LandscapeLeft is no change either. One turn is recorded for three calls.
    phone.SetOrientation(ScreenOrientation::FaceUp);
    phone.SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(turns, (std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft}));
}

TEST_F(UiLayoutTest, OffsetsAndNestingComposeWithScaleAboutThePivot) {
    Canvas& canvas = MakeCanvas();
    UiRect& panel = Pinned(canvas.Object(), "Panel", {0.5f, 0.5f}, {800, 600});
    UiRect& bar = panel.Object().CreateChild("Bar").AddComponent<UiRect>();
    bar.SetAnchors({0, 1}, {1, 1});  // along the top edge of the panel
    bar.SetPivot({0.5f, 1});
    // Offsets are measured from the anchors to the lower-left and upper-right corners. Each setter
    // has to leave the opposite corner alone, or the values read back further down would differ.
    bar.SetOffsetMin({20, -100});
    bar.SetOffsetMax({-20, -10});
    canvas.RebuildLayout();
    // Panel spans x 140..940, y 660..1260.
    EXPECT_BOX_NEAR(Box(bar), (UiBox{160, 1160, 760, 90}), 1e-3f);
    EXPECT_EQ(bar.OffsetMin(), (Vector2{20, -100}));
    EXPECT_EQ(bar.OffsetMax(), (Vector2{-20, -10}));

    // Half scale on the panel shrinks it and its children about the panel's centre.
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    canvas.RebuildLayout();
    EXPECT_BOX_NEAR(Box(panel), (UiBox{340, 810, 400, 300}), 1e-3f);
    // Distances from the panel's centre at (540, 960) are halved: x becomes 540 - 380 / 2 = 350
    // and y becomes 960 + 200 / 2 = 1060.
    EXPECT_BOX_NEAR(Box(bar), (UiBox{350, 1060, 380, 45}), 1e-3f);

    Vector2 local;
    // Local points are measured from the pivot, here the middle of the top edge at (540, 1105).
    // The point is 22.5 pixels below it, and undoing the half scale gives -45.
    ASSERT_TRUE(bar.ScreenPointToLocal({540, 1082.5f}, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, -45, 1e-3f);
    EXPECT_TRUE(bar.ContainsScreenPoint({351, 1061}));
    EXPECT_FALSE(bar.ContainsScreenPoint({349, 1061}));
}

// Looks down +z; one world unit is 100 pixels, the world origin at the screen centre.
class FlatCamera : public IUiCamera {
public:
    // Ignores depth, so the expected pixels can be worked out by hand: world x 4 lands at 4 * 100
    // + 540 = 940.
    bool WorldToScreenPoint(Vector3 world, Vector2& screen) const override {
        screen = {world.x * 100 + 540, world.y * 100 + 960};
        return true;
    }
    bool ScreenPointToRay(Vector2 screen, Ray& ray) const override {
        // The inverse of the projection above: the ray starts at the matching x and y in the plane
        // z = 0 and runs straight forward, so it meets the canvas at z 10 with x and y unchanged.
        ray = Ray({(screen.x - 540) / 100, (screen.y - 960) / 100, 0}, Vector3::Forward());
        return true;
    }
};

TEST_F(UiLayoutTest, WorldCanvasCornersAndScreenConversionsGoThroughItsCamera) {
    FlatCamera camera;
    Canvas& canvas = MakeCanvas();
    canvas.SetRenderMode(CanvasRenderMode::World);
    canvas.SetCamera(&camera);
    canvas.GetTransform().SetPosition({2, 1, 10});
    canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    // A world canvas takes its size from its own rectangle instead of the screen. With the centre
    // as origin, 400 by 200 puts its upper-right corner at (200, 100).
    canvas.GetComponent<UiRect>()->SetSizeDelta({400, 200});
    UiRect& label = Pinned(canvas.Object(), "Label", {1, 1}, {100, 50});  // top-right corner
    canvas.RebuildLayout();

    const auto corners = label.WorldCorners();
    EXPECT_NEAR(corners[0].x, 2 + 1.0f, 1e-4f);  // lower-left: (100, 50) in canvas units
    EXPECT_NEAR(corners[0].y, 1 + 0.5f, 1e-4f);
    EXPECT_NEAR(corners[2].x, 2 + 2.0f, 1e-4f);  // upper-right: (200, 100)
    EXPECT_NEAR(corners[2].y, 1 + 1.0f, 1e-4f);
    EXPECT_NEAR(corners[2].z, 10, 1e-4f);

    Vector2 screenPoint;
    ASSERT_TRUE(label.LocalToScreenPoint({0, 0}, screenPoint));  // pivot = upper-right corner
    // The corner is at world (4, 2), after 200 * 0.01 + 2 and 100 * 0.01 + 1, which the camera
    // turns into 400 and 200 pixels from the screen centre.
    EXPECT_NEAR(screenPoint.x, 540 + 400, 1e-2f);
    EXPECT_NEAR(screenPoint.y, 960 + 200, 1e-2f);
    EXPECT_TRUE(label.ContainsScreenPoint({540 + 350, 960 + 175}));
    // This pixel maps back to canvas x 50, left of the label, which begins at 100. The point
    // before it maps to 150 and lies inside.
    EXPECT_FALSE(label.ContainsScreenPoint({540 + 250, 960 + 175}));

    canvas.SetCamera(nullptr);
    Vector2 local;
    EXPECT_FALSE(label.ScreenPointToLocal({540, 960}, local)) << "no camera, no conversion";
}

TEST_F(UiLayoutTest, LinearLayoutsPlaceChildrenWithPaddingSpacingAndAlignment) {
    Canvas& canvas = MakeCanvas();
    UiRect& column = Pinned(canvas.Object(), "Column", {0, 0}, {400, 600});
    auto& vertical = column.Object().AddComponent<UiLinearLayout>(UiLinearLayout::Direction::Vertical);
    vertical.SetPadding({10, 10, 20, 20});
    vertical.SetSpacing(8);
    vertical.SetChildAlignment(UiAlignment::Top);
    UiRect& a = Pinned(column.Object(), "A", {0.5f, 0.5f}, {100, 50});
    UiRect& b = Pinned(column.Object(), "B", {0.5f, 0.5f}, {200, 60});
    UiRect& hidden = Pinned(column.Object(), "Hidden", {0.5f, 0.5f}, {300, 300});
    // An inactive child takes no slot. If its 300 units counted, C would be pushed far below the
    // place expected here.
    hidden.Object().SetActive(false);
    UiRect& c = Pinned(column.Object(), "C", {0.5f, 0.5f}, {150, 40});
    UiRect& free = Pinned(column.Object(), "Free", {0, 0}, {10, 10});
    // An active child can also opt out. It keeps its own anchors and size and adds nothing to the
    // preferred size.
    free.Object().AddComponent<UiLayoutElement>().SetIgnoresLayout(true);
    canvas.RebuildLayout();

    // Inner area x 10..390, top at y 580 going down; children centred across.
    EXPECT_BOX_NEAR(Box(a), (UiBox{150, 530, 100, 50}), 1e-3f);
    // Each child starts one spacing below the previous one: 530 - 8 - 60 = 462 for B, then 462 - 8
    // - 40 = 414 for C.
    EXPECT_BOX_NEAR(Box(b), (UiBox{100, 462, 200, 60}), 1e-3f);
    EXPECT_BOX_NEAR(Box(c), (UiBox{125, 414, 150, 40}), 1e-3f);
    EXPECT_BOX_NEAR(Box(free), (UiBox{0, 0, 10, 10}), 1e-3f);  // ignores layout
    // The widest child plus side padding gives 200 + 20 = 220. The height adds three children, two
    // gaps of 8 and 40 of padding, 206 in all.
    EXPECT_EQ(vertical.PreferredSize(column), (Vector2{220, 50 + 60 + 40 + 16 + 40}));

    // Bottom-right alignment moves the whole block.
    vertical.SetChildAlignment(UiAlignment::BottomRight);
    canvas.RebuildLayout();
    // C is still the last child, so it rests on the bottom padding at 20, and its right edge meets
    // the inner edge at 390.
    EXPECT_BOX_NEAR(Box(c), (UiBox{240, 20, 150, 40}), 1e-3f);

    // A horizontal row that expands its children over the free width and fills its height.
    UiRect& row = Pinned(canvas.Object(), "Row", {0, 1}, {1000, 200});
    auto& horizontal = row.Object().AddComponent<UiLinearLayout>(UiLinearLayout::Direction::Horizontal);
    horizontal.SetSpacing(10);
    horizontal.SetExpandChildren(true);
    horizontal.SetFillAcross(true);
    UiRect* cells[3];
    for (int i = 0; i < 3; ++i) {
        cells[i] = &Pinned(row.Object(), "Cell", {0, 0}, {100, 50});
    }
    canvas.RebuildLayout();
    // Two gaps of 10 are taken off before the width is shared, so each cell is about 326.67 wide
    // and the third ends exactly at 1000. The cells' own size of 100 by 50 is replaced in both
    // directions.
    const float width = (1000 - 20) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_BOX_NEAR(Box(*cells[i]), (UiBox{i * (width + 10), 1720, width, 200}), 1e-2f);
    }
}

TEST_F(UiLayoutTest, GridLayoutFillsRowsOfFixedOrFittingColumns) {
    Canvas& canvas = MakeCanvas();
    UiRect& grid = Pinned(canvas.Object(), "Grid", {0, 1}, {500, 400});
    auto& layout = grid.Object().AddComponent<UiGridLayout>();
    layout.SetCellSize({100, 100});
    layout.SetSpacing({20, 20});
    UiRect* items[7];
    for (auto& item : items) {
        item = &Pinned(grid.Object(), "Item", {0.5f, 0.5f}, {1, 1});
    }
    canvas.RebuildLayout();
    // One spacing is added to the width because the last column needs no gap after it. 520 / 120
    // is 4.33, rounded down to 4.
    EXPECT_EQ(layout.ColumnsFor(grid, 7), 4) << "(500 + 20) / 120 columns fit";
    // Index 5 with four columns is row 1, column 1. One cell and one gap of 120 lead to it each
    // way, and the cell's own height brings its bottom to 220 below the top.
    EXPECT_BOX_NEAR(Box(*items[5]), (UiBox{120, 1920 - 220, 100, 100}), 1e-3f);  // row 1, column 1

    layout.SetFixedColumns(3);
    layout.SetChildAlignment(UiAlignment::Center);
    canvas.RebuildLayout();
    // 3 × 100 + 2 × 20 = 340 wide, 3 rows = 340 tall, centred in 500 × 400.
    EXPECT_BOX_NEAR(Box(*items[0]), (UiBox{80, 1920 - 30 - 100, 100, 100}), 1e-3f);
    // The seventh item is alone in the last row but stays in the first column: the block is
    // centred as a whole, not row by row.
    EXPECT_BOX_NEAR(Box(*items[6]), (UiBox{80, 1920 - 30 - 340, 100, 100}), 1e-3f);
    // The preferred size covers cells and gaps and does not grow to the 500 by 400 of the
    // rectangle.
    EXPECT_EQ(layout.PreferredSize(grid), (Vector2{340, 340}));
}

TEST_F(UiLayoutTest, WrappedTextGrowsAVerticalLayoutDownwards) {
    Canvas& canvas = MakeCanvas();
    UiRect& column = Pinned(canvas.Object(), "Column", {0, 1}, {600, 1000});
    auto& layout = column.Object().AddComponent<UiLinearLayout>(UiLinearLayout::Direction::Vertical);
    // The paragraph's own width is 10. Filling across widens it to 600, and that width has to be
    // settled before the text can wrap and its height be known.
    layout.SetFillAcross(true);
    UiRect& paragraph = Pinned(column.Object(), "Paragraph", {0, 1}, {10, 10});
    Text& text = paragraph.Object().AddComponent<Text>();
    text.SetFontSize(48);
    text.SetText("Put every grocery on its shelf before the timer runs out, then tap continue");
    UiRect& after = Pinned(column.Object(), "After", {0, 1}, {100, 100});
    canvas.RebuildLayout();

    const TextLayout& lines = text.Layout();
    ASSERT_GT(lines.lines.size(), 1u) << "wrapped to the column's 600 units";
    for (const auto& line : lines.lines) {
        EXPECT_LE(line.width, 600.0f);
    }
    // The height also replaces the authored 10 and follows the wrapped lines. Units and pixels are
    // equal on this screen, so the two can be compared directly.
    EXPECT_NEAR(Box(paragraph).height, lines.height, 1e-3f);
    // No spacing is set on this layout, so the top of the next child touches the paragraph's
    // bottom edge however many lines there are.
    EXPECT_NEAR(Box(after).YMax(), Box(paragraph).YMin(), 1e-3f) << "the next child sits below the text";
}

}  // namespace
}  // namespace tidora
