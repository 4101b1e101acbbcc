/*
 * Sends taps and finger movements to the UI event system and checks who receives them. A touch
 * goes to the topmost drawn element that accepts touches, following canvas order and then sibling
 * order, and the return value tells whether the UI took it or it is left to the world. A press
 * stays with the UI until its release, which may click a button, flip a toggle, move a slider or
 * open a text link. The fixture records clicks by button name. On the default 1080 by 1920 screen
 * one canvas unit is one pixel, and y grows upwards.
 */
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiShape.h"
#include "platform/ui/UiTestSupport.h"

namespace tidora {
namespace {

using test::UiTest;

class UiEventSystemTest : public UiTest {
protected:
    // A pill button with a click counter, pinned at a point of `parent`.
    Button& MakeButton(SceneObject& parent, std::string name, Vector2 anchor, Vector2 size = {400, 160}) {
        UiRect& rect = Pinned(parent, std::move(name), anchor, size);
        // The shape is what a touch can hit: a bare rectangle with nothing drawn takes no touches,
        // as a later test shows.
        rect.Object().AddComponent<UiShape>();
        Button& button = rect.Object().AddComponent<Button>();
        // The returned handle is stored in the fixture, so the subscription is held until the test
        // ends. The handler refers to the button itself and reads its name at the time of the
        // click.
        subscriptions.push_back(
            button.EventClick.Subscribe([this, &button] { clicks.push_back(button.Name()); }));
        return button;
    }

    UiEventSystem events{scenes};
    std::vector<std::string> clicks;
    std::vector<Disposable> subscriptions;
};

TEST_F(UiEventSystemTest, ATapOnAButtonInsideAGroupClicksOnlyWhenNothingStopsIt) {
    struct Case {
        const char* name;
        bool buttonInteractable;
        bool groupInteractable;
        bool groupBlocks;
        bool blockerAbove;  // a full-screen image drawn over the button
        int clicks;
        // What Tap returns. It is separate from the click count, because a button that is switched
        // off still swallows the touch and keeps it from the world behind.
        bool taken;
    };
    const Case cases[] = {
        {"plain", true, true, true, false, 1, true},
        {"button off", false, true, true, false, 0, true},
        {"group off", true, false, true, false, 0, true},
        {"blocker over it", true, true, true, true, 0, true},
        {"group lets touches through", true, true, false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        Canvas& canvas = MakeCanvas();
        UiRect& panel = Stretched(canvas.Object(), "Panel");
        CanvasGroup& group = panel.Object().AddComponent<CanvasGroup>();
        group.SetInteractable(c.groupInteractable);
        // This differs from interactable: a group that is not interactable still takes the touch,
        // while one that does not block lets it pass, with neither a click nor a taken result.
        group.SetBlocksTouches(c.groupBlocks);
        Button& ok = MakeButton(panel.Object(), "Ok", {0.5f, 0.5f});
        ok.SetInteractable(c.buttonInteractable);
        if (c.blockerAbove) {
            // Added after Panel under the same canvas, so it is drawn over the button and gets the
            // touch first.
            Stretched(canvas.Object(), "Shutter").Object().AddComponent<Image>();
        }

        EXPECT_EQ(events.Tap({540, 960}), c.taken);
        EXPECT_EQ(clicks.size(), static_cast<size_t>(c.clicks));
        // Each case builds its own canvas at the same spot, so the old one has to go at once or
        // its elements would stay in the way of the next tap.
        canvas.Object().DestroyImmediate();
    }
}

TEST_F(UiEventSystemTest, ATapBesideEveryElementReachesTheWorld) {
    Canvas& canvas = MakeCanvas();
    MakeButton(canvas.Object(), "Play", {0.5f, 0});
    UiRect& coins = Pinned(canvas.Object(), "Coins", {1, 1}, {300, 120});
    coins.Object().AddComponent<Image>();
    UiRect& label = Pinned(canvas.Object(), "Label", {0, 1}, {300, 120});
    label.Object().AddComponent<Text>().SetTouchTarget(false);  // decoration only
    Stretched(canvas.Object(), "Empty");                        // a rectangle with nothing drawn

    // The points probe one gap each: the centre, covered just by Empty; the label that is no touch
    // target; the corner left of Play, which starts at x 340; and x 770, ten pixels left of Coins.
    for (const Vector2 point :
         {Vector2{540, 960}, Vector2{100, 1850}, Vector2{10, 10}, Vector2{1080 - 310, 1900}}) {
        EXPECT_FALSE(events.Tap(point)) << point.x << "," << point.y;
        EXPECT_FALSE(events.PointerDown(point));
        EXPECT_FALSE(events.PointerUp(point)) << "a finger the UI never took";
    }
    EXPECT_TRUE(events.Tap({540, 80}));
    // Coins has an image but no control, so it takes the tap without adding a click.
    EXPECT_TRUE(events.Tap({1000, 1900}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(UiEventSystemTest, TheTopCanvasThenTheLastSiblingGetsTheTouch) {
    // Both buttons sit at the screen centre, so sort order alone decides between them.
    Canvas& popup = MakeCanvas("Popup", 10);
    Canvas& hud = MakeCanvas("Hud", 0);  // created later, but under the popup
    MakeButton(hud.Object(), "HudButton", {0.5f, 0.5f});
    MakeButton(popup.Object(), "PopupButton", {0.5f, 0.5f});
    events.Tap({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"PopupButton"}));

    // Now below the Hud canvas at 0, so the next taps are settled among the siblings of Hud.
    popup.SetSortOrder(-1);
    Button& front = MakeButton(hud.Object(), "Front", {0.5f, 0.5f}, {100, 100});
    events.Tap({540, 960});
    EXPECT_EQ(clicks.back(), "Front") << "later sibling is drawn over the earlier one";
    // The first sibling is drawn first, so the larger HudButton covers Front completely and takes
    // the touch.
    front.Object().SetAsFirstSibling();
    events.Tap({540, 960});
    EXPECT_EQ(clicks.back(), "HudButton");

    hud.SetEnabled(false);
    events.Tap({540, 960});
    EXPECT_EQ(clicks.back(), "PopupButton") << "a disabled canvas takes nothing";
}

TEST_F(UiEventSystemTest, AClickNeedsTheReleaseOverTheSameStillInteractableControl) {
    Canvas& canvas = MakeCanvas();
    Button& ok = MakeButton(canvas.Object(), "Ok", {0.5f, 0.5f});
    // The colours are for the normal, pressed and disabled looks, in that order, as the checks
    // below show. They are applied to the shape on the same object.
    ok.SetLook({Color::White(), Color::Black(), Color::Clear()});
    auto* shape = ok.GetComponent<UiShape>();

    ASSERT_TRUE(events.PointerDown({540, 960}));
    EXPECT_TRUE(ok.IsPressed());
    EXPECT_EQ(shape->GetColor(), Color::Black()) << "pressed look";
    // The move ends far outside the button but is still reported as taken, because the press began
    // on the UI. The release there is taken too and merely lacks the click.
    EXPECT_TRUE(events.PointerMove({10, 10})) << "the finger stays with the UI";
    EXPECT_TRUE(events.PointerUp({10, 10}));
    EXPECT_TRUE(clicks.empty()) << "released away from the button";
    EXPECT_EQ(shape->GetColor(), Color::White());

    events.PointerDown({540, 960});
    // The control is checked again at the release, so a press that began while it was enabled is
    // not enough for a click.
    ok.SetInteractable(false);
    events.PointerUp({540, 960});
    EXPECT_TRUE(clicks.empty()) << "switched off while held";
    EXPECT_EQ(shape->GetColor(), Color::Clear()) << "disabled look";

    ok.SetInteractable(true);
    // The group sits on the canvas object, an ancestor of the button, so its state has to be
    // looked up through the parents at the release.
    CanvasGroup& group = canvas.Object().AddComponent<CanvasGroup>();
    events.PointerDown({540, 960});
    group.SetInteractable(false);
    events.PointerUp({540, 960});
    EXPECT_TRUE(clicks.empty()) << "its group switched off while held";

    group.SetInteractable(true);
    events.PointerDown({540, 960});
    // The press is still open when its button is destroyed, so the release must not reach into the
    // old object. It is still taken, since the UI took the press.
    ok.Object().DestroyImmediate();
    EXPECT_TRUE(events.PointerUp({540, 960})) << "a control gone while held is forgotten safely";
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventSystemTest, TogglesFlipAndSlidersFollowTheFinger) {
    Canvas& canvas = MakeCanvas();
    UiRect& toggleRect = Pinned(canvas.Object(), "Sound", {0.5f, 1}, {200, 200});
    toggleRect.Object().AddComponent<UiShape>(UiShape::Kind::Circle);
    Toggle& toggle = toggleRect.Object().AddComponent<Toggle>();
    SceneObject& mark = toggleRect.Object().CreateChild("Mark");
    toggle.SetCheckMark(&mark);
    // The toggle starts off, and handing it a mark applies that state to the mark straight away.
    EXPECT_FALSE(mark.IsActiveSelf());
    std::vector<bool> values;
    auto sub = toggle.EventValueChanged.Subscribe([&](bool on) { values.push_back(on); });
    events.Tap({540, 1850});
    events.Tap({540, 1850});
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    // The second argument suppresses the event, but the mark still follows the new state.
    toggle.SetIsOn(true, false);
    EXPECT_EQ(values.size(), 2u) << "set without notice";
    EXPECT_TRUE(mark.IsActiveSelf());

    UiRect& sliderRect = Pinned(canvas.Object(), "Volume", {0.5f, 0.5f}, {800, 80});  // x 140..940
    sliderRect.Object().AddComponent<UiShape>();
    Slider& slider = sliderRect.Object().AddComponent<Slider>();
    slider.SetRange(0, 10);
    UiRect& fill = Stretched(sliderRect.Object(), "Fill");
    // The fill is drawn over the slider, so it is taken out of touch handling to leave the
    // slider's own shape as the target.
    fill.Object().AddComponent<UiShape>().SetTouchTarget(false);
    slider.SetFillRect(&fill);
    events.PointerDown({340, 960});
    // The value follows the finger along the width from the first press: (340 - 140) / 800 = 0.25,
    // and a quarter of 0..10 is 2.5.
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    events.PointerMove({2000, 960});
    EXPECT_FLOAT_EQ(slider.Value(), 10) << "clamped at the end";
    // Coming back from beyond the end, the value follows the finger again: (740 - 140) / 800 =
    // 0.75 gives 7.5.
    events.PointerMove({740, 960});
    events.PointerUp({740, 960});
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
    // The slider changes the fill's rectangle, and its box is up to date after a rebuild: 0.75 *
    // 800 = 600.
    canvas.RebuildLayout();
    EXPECT_NEAR(Box(fill).width, 600, 1e-3f) << "the fill shows three quarters";
}

TEST_F(UiEventSystemTest, TappingALinkOfARichTextRaisesItsIdentifier) {
    Canvas& canvas = MakeCanvas();
    UiRect& rect = Pinned(canvas.Object(), "Terms", {0, 0}, {1080, 200});
    Text& text = rect.Object().AddComponent<Text>();
    text.SetAlignment(UiAlignment::Left);
    text.SetText("Read <link=terms>the terms</link> first");
    std::vector<std::string> opened;
    auto sub = text.EventLinkClicked.Subscribe([&](const std::string& id) { opened.push_back(id); });
    // The runs are read for their positions below, so the text must be laid out at its final width
    // first.
    canvas.RebuildLayout();

    const TextLayout& layout = text.Layout();
    ASSERT_EQ(layout.lines.size(), 1u);
    // The link splits the single line into three runs: the words before it, the link itself and
    // the words after it.
    ASSERT_EQ(layout.lines[0].runs.size(), 3u);
    const auto& linkRun = layout.lines[0].runs[1];
    const float middleY = 100;
    // Run positions serve as screen positions here because the rectangle starts at x 0, the text
    // is aligned left and the scale is 1. Height 100 is the middle of the 200-unit box.
    EXPECT_TRUE(events.Tap({linkRun.x + linkRun.width / 2, middleY}));
    // Half of the link's start lies inside the first run, so this tap is taken without raising a
    // link.
    EXPECT_TRUE(events.Tap({linkRun.x / 2, middleY})) << "the rest of the text still takes the tap";
    EXPECT_EQ(opened, (std::vector<std::string>{"terms"}));
}

}  // namespace
}  // namespace tidora
