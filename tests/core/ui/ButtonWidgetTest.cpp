/*
 * Checks the button widget and its typed animated relative with a working button and animators.
 * MakeWidget assembles the object while it is inactive and activates it last; the tests then show,
 * hide and click it. Data, the shown flag and the button lock change within the call and are
 * checked at once, while the state of the animated part needs frames to pass.
 */
#include "core/ui/ButtonWidget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/ui/UIPanelAnimator.h"
#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGraphic.h"
#include "support/ShippedAnimation.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// Two unrelated data classes: the typed widget accepts this one, and the other serves to check
// that foreign data is turned away.
struct CoinsData : UIPanelData {
    int coins = 0;
};
struct OtherData : UIPanelData {};

using test::PanelController;

class ButtonWidgetTest : public test::EngineTest {
protected:
    // A widget object with a button, an animated part and a click animator, as content builds it:
    // components first, hooks when it becomes active.
    template <typename W>
    W& MakeWidget(bool withButton = true) {
        SceneObject& object = scenes.CreateObject("Widget");
        // On an active object a hook could run before the animators below are connected.
        object.SetActive(false);
        if (withButton) {
            button = &object.AddComponent<Button>();
        }
        Animator& animator = object.AddComponent<Animator>();
        animator.SetController(PanelController());
        part = &object.AddComponent<UIPanelAnimator>();
        part->SetAnimator(&animator);
        W& widget = object.AddComponent<W>();
        // Kept on an object of its own, so click triggers do not mix with the animator that shows
        // and hides the widget.
        clickAnimator = &scenes.CreateObject("Bounce").AddComponent<Animator>();
        widget.SetClickAnimator(clickAnimator);
        object.SetActive(true);
        return widget;
    }

    // Plain pointers to components that belong to scene objects. button stays null when the widget
    // is made without one.
    Button* button = nullptr;
    UIPanelAnimator* part = nullptr;
    Animator* clickAnimator = nullptr;
};

TEST_F(ButtonWidgetTest, ShowAndHideDriveTheAnimatedPartTheButtonAndIsShowed) {
    ButtonWidget& widget = MakeWidget<ButtonWidget>();
    std::vector<bool> seen;
    // A new subscriber gets the current value at once, so the list holds one false before any
    // show. Show then adds true and hide adds false.
    Disposable subscription = widget.SubscribeIsShowed([&](const bool& shown) { seen.push_back(shown); });
    EXPECT_EQ(seen, (std::vector<bool>{false})) << "widgets start hidden";

    auto data = std::make_shared<CoinsData>();
    widget.ShowWidget(data, /*immediate*/ true);
    EXPECT_TRUE(widget.IsShowed());
    EXPECT_EQ(widget.BaseData(), data);
    EXPECT_TRUE(button->IsInteractable());
    // The widget's own flag is already set, but the animator needs a frame to enter the show
    // state.
    Frames(1);
    EXPECT_TRUE(part->IsShow()) << "an immediate show jumps to the show state";

    widget.HideWidget(/*immediate*/ false);
    EXPECT_FALSE(button->IsInteractable()) << "no click during the hide animation";
    EXPECT_EQ(widget.BaseData(), nullptr);
    EXPECT_FALSE(widget.IsShowed());
    EXPECT_FALSE(part->IsHide()) << "an animated hide takes its time";
    // At the fixed step 30 frames are 0.5 s, enough for the hide animation to reach its end state.
    Frames(30);
    EXPECT_TRUE(part->IsHide());
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

TEST_F(ButtonWidgetTest, ClicksReachTheClickAnimatorAndTheListenersUntilRemoved) {
    ButtonWidget& widget = MakeWidget<ButtonWidget>();
    widget.SetClickTrigger("bounce");
    int clicks = 0;
    const ButtonWidget::ListenerId id = widget.AddListener([&] { ++clicks; });
    button->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(clickAnimator->IsTriggerSet("bounce"));

    widget.RemoveListener(id);
    button->Click();
    EXPECT_EQ(clicks, 1);

    widget.SetInteractable(false);
    // The trigger is still set from the earlier clicks. Without the reset, the check below could
    // not tell whether the locked button clicked.
    clickAnimator->ResetTrigger("bounce");
    button->Click();
    EXPECT_FALSE(clickAnimator->IsTriggerSet("bounce")) << "a locked button does not click";

    widget.SetActive(false);
    EXPECT_FALSE(widget.Object().IsActiveSelf());
}

TEST_F(ButtonWidgetTest, WithoutAButtonListenersAndLocksAreIgnored) {
    ButtonWidget& widget = MakeWidget<ButtonWidget>(/*withButton*/ false);
    EXPECT_EQ(widget.Button(), nullptr);
    // With no button to attach to, the id is 0, and removing 0 has no effect.
    EXPECT_EQ(widget.AddListener([] {}), 0u);
    widget.RemoveListener(0);
    widget.ShowWidget(nullptr, true);
    EXPECT_TRUE(widget.IsShowed());
    widget.HideWidget(true);
    EXPECT_FALSE(widget.IsShowed());
}

TEST_F(ButtonWidgetTest, ATypedWidgetTakesItsDataClassOnly) {
    class CoinsWidget : public UiAnimatedWidgetOf<CoinsData> {
    public:
        // MakeWidget calls this on its widget type, so the empty method satisfies the template;
        // this test needs no click animation.
        void SetClickAnimator(Animator*) {}
    };
    CoinsWidget& widget = MakeWidget<CoinsWidget>();
    EXPECT_EQ(widget.RequiredPanelDataType(), &typeid(CoinsData));
    auto coins = std::make_shared<CoinsData>();
    coins->coins = 50;
    widget.ShowWidget(coins, false);
    ASSERT_NE(widget.Data(), nullptr);
    EXPECT_EQ(widget.Data()->coins, 50);

    // The earlier coins are not kept when data of another class arrives: Data() becomes null and
    // the mismatch is logged.
    widget.ShowWidget(std::make_shared<OtherData>(), false);
    EXPECT_EQ(widget.Data(), nullptr);
    EXPECT_TRUE(log.Contains("data of another type"));
    widget.HideWidget(true);
    EXPECT_EQ(widget.Data(), nullptr);
}

}  // namespace
}  // namespace tidora
