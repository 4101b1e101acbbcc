/*
 * Checks which animated parts a panel takes as its own and which of them it waits for. One test
 * loads a template from JSON and looks at the list its content fills; the others build a panel in
 * code, add parts through the Part helper and run frames until the wanted state. Parts are made
 * unable to play in two ways, by an inactive object or by a missing animator.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "UIPanelTestSupport.h"
#include "core/ui/UiAnimatedWidget.h"
#include "platform/content/ObjectTemplate.h"

namespace tidora::ui_test {
namespace {

// A panel's animated parts are the ones its content lists: nothing below it is taken on its own,
// widgets show and hide themselves, and a part that cannot play does not hold the panel up.
class UIPanelPartsTest : public UiFixture {
protected:
    // An animated part on its own child, on the shipped panel state machine.
    UIPanelAnimator& Part(SceneObject& parent, const std::string& name, bool withMachine = true) {
        SceneObject& child = parent.CreateChild(name);
        UIPanelAnimator& part = child.AddComponent<UIPanelAnimator>();
        // Without a machine the part has no Animator to drive, which is one of the cases a panel
        // must not wait for.
        if (withMachine) {
            Animator& machine = child.AddComponent<Animator>();
            machine.SetController(PanelController());
            part.SetAnimator(&machine);
        }
        return part;
    }
    // Frames until the panel reaches `state`, or -1.
    int FramesUntilState(const UIPanel& panel, PanelState state) {
        // 120 frames are two seconds at 60 a second, ample for a pop-in, so a stuck panel fails
        // sooner than with the default 600.
        return FramesUntil([&] { return panel.State() == state; }, 120);
    }
};

// Both children carry the same animator component, and only one is referenced from m_animators.
// The reference path starts at the root's name, so "Parts/Listed" is the child Listed of the root
// Parts.
TEST_F(UIPanelPartsTest, OnlyThePartsTheContentListsAreThePanels) {
    std::filesystem::create_directories(root / "panels");
    std::ofstream(root / "panels/Parts.json") << R"({"root": {"name": "Parts", "components": [
        {"type": "Tidora.Core.UI.UIPanel", "fields": {"m_animators": [
          {"$ref": "Parts/Listed", "component": "Tidora.Core.UI.UIPanelAnimator"}]}}],
      "children": [
        {"name": "Listed", "components": [{"type": "Tidora.Core.UI.UIPanelAnimator"}]},
        {"name": "Unlisted", "components": [{"type": "Tidora.Core.UI.UIPanelAnimator"}]}]}})";
    std::shared_ptr<ObjectTemplate> parts = ObjectTemplate::Load(root / "panels/Parts.json");
    ASSERT_TRUE(parts);
    SceneObject* object =
        parts->Instantiate(ContentTypes{*registry, *components}, scenes, nullptr, container);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error, "Parts.json"), 0u);
    const UIPanel* panel = object->GetComponent<UIPanel>();
    ASSERT_EQ(panel->Animators().size(), 1u);
    EXPECT_EQ(panel->Animators()[0]->Object().Name(), "Listed");
}

TEST_F(UIPanelPartsTest, PartsThatCannotPlayCountAsArrivedAndWidgetsAreLeftToThemselves) {
    SceneObject& object = scenes.CreateObject("Panel");
    UIPanel& panel = object.AddComponent<UIPanel>();
    container.Inject(panel);
    UIPanelAnimator& playing = Part(object, "Playing");
    UIPanelAnimator& inactive = Part(object, "Inactive");
    inactive.Object().SetActive(false);
    UIPanelAnimator& noMachine = Part(object, "NoMachine", /*withMachine*/ false);
    // A widget below the panel, its part listed by mistake.
    UIPanelAnimator& widgetPart = Part(object, "Widget");
    // The widget sits on the same object as the part, which is what makes that part the widget's
    // and not the panel's.
    UiAnimatedWidget& widget = widgetPart.Object().AddComponent<UiAnimatedWidget>();
    for (UIPanelAnimator* part : {&playing, &inactive, &noMachine, &widgetPart}) {
        panel.AddAnimator(*part);
    }

    panel.ShowPanel(false);
    EXPECT_EQ(panel.State(), PanelState::Showing);
    const int frames = FramesUntilState(panel, PanelState::Show);
    // The pop-in takes about 15 frames. A result of one or two would mean the parts that cannot
    // play had ended the wait for the one that can.
    EXPECT_GT(frames, 10) << "the playing part is waited for";
    EXPECT_TRUE(playing.IsShow());
    EXPECT_TRUE(widgetPart.IsHide()) << "the widget pops in only when it is shown";
    EXPECT_FALSE(widget.IsShowed());
    // Four parts were added and the widget's was dropped with a single warning. The inactive part
    // and the one without a machine stay in the list; they are just not waited for.
    EXPECT_EQ(panel.Animators().size(), 3u);
    EXPECT_EQ(log.Count(LogSeverity::Warning, "is a widget's animated part"), 1u);

    // Hiding goes through the same mixed list, so the idle parts must not block this direction
    // either.
    panel.HidePanel(false);
    EXPECT_GT(FramesUntilState(panel, PanelState::Hide), 0);
    EXPECT_TRUE(playing.IsHide());
}

TEST_F(UIPanelPartsTest, APanelWhosePartsAllCannotPlayIsShownWithinAFrame) {
    SceneObject& object = scenes.CreateObject("Panel");
    UIPanel& panel = object.AddComponent<UIPanel>();
    UIPanelAnimator& inactive = Part(object, "Inactive");
    inactive.Object().SetActive(false);
    panel.AddAnimator(inactive);
    panel.AddAnimator(Part(object, "NoMachine", /*withMachine*/ false));
    panel.ShowPanel(false);
    // FramesUntil runs a frame before its first check, so 1 is the smallest count it can return on
    // success.
    EXPECT_EQ(FramesUntilState(panel, PanelState::Show), 1);
}

}  // namespace
}  // namespace tidora::ui_test
