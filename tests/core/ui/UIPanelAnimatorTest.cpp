/*
 * Drives an animated panel through its show and hide states frame by frame. Show configures the
 * panel through its static fields, asks the manager for it and runs frames until Created finds it
 * under a layer. The tests then read the panel's state, its parts and their animators, counting
 * frames to tell playing, instant and delayed shows apart.
 */
#include <gtest/gtest.h>

#include "UIPanelTestSupport.h"

namespace tidora::ui_test {
namespace {

class UIPanelAnimatorTest : public UiFixture {
protected:
    UIPanel* Show(bool instant, int parts, float delay = 0) {
        // Set before ShowPanel because the panel reads both statics while it is being created.
        // They outlive a test, so both are written on each call.
        AnimatedPanel::parts = parts;
        AnimatedPanel::delay = delay;
        manager->ShowPanel(ANIMATED_KEY, nullptr, nullptr, {}, instant);
        EXPECT_GT(FramesUntil([&] { return Created() != nullptr; }), 0);
        return Created();
    }
    UIPanel* Created() const {
        for (SceneObject* layer : manager->LayersRoot()->Children()) {
            for (SceneObject* child : layer->Children()) {
                if (auto* panel = child->GetComponent<AnimatedPanel>()) {
                    return panel;
                }
            }
        }
        return nullptr;
    }
};

TEST_F(UIPanelAnimatorTest, APanelIsShowingUntilEveryPartHasPlayedItsShow) {
    UIPanel* panel = Show(false, 3);
    ASSERT_EQ(panel->Animators().size(), 3u);
    EXPECT_EQ(panel->State(), PanelState::Showing);
    Animator* animator = panel->Animators()[0]->GetAnimator();
    EXPECT_FLOAT_EQ(animator->Speed(), 1.0f);
    EXPECT_FALSE(animator->GetBool("use_instance"));
    // The pop-in lasts 0.25 s: about 15 frames, then the machine rests in its show state.
    const int frames = FramesUntil([&] { return panel->State() == PanelState::Show; });
    // At 60 frames a second 0.25 s is 15 frames; the upper bound leaves three for starting and
    // settling.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 18);
    EXPECT_TRUE(panel->Animators()[2]->IsShow());
    EXPECT_NEAR(panel->Animators()[0]->Object().GetTransform().LocalScale().x, 1.0f, 1e-4f);
    loop.RunFrame();  // the show command sees Show at its next check
    EXPECT_EQ(manager->TryGetPanel(ANIMATED_KEY), panel);
}

TEST_F(UIPanelAnimatorTest, AnInstantShowPlaysAtSpeedZeroWithUseInstance) {
    UIPanel* panel = Show(true, 2);
    Animator* animator = panel->Animators()[1]->GetAnimator();
    EXPECT_FLOAT_EQ(animator->Speed(), 0.0f);
    EXPECT_TRUE(animator->GetBool("use_instance"));
    // Speed zero advances no time, so the show state has to be reached without playing the clip.
    EXPECT_LE(FramesUntil([&] { return panel->State() == PanelState::Show; }), 2);
    EXPECT_TRUE(panel->Animators()[1]->IsShow());
}

TEST_F(UIPanelAnimatorTest, ADelayedPartStartsOnlyOnceItsDelayHasPassed) {
    UIPanel* panel = Show(false, 1, 0.5f);
    Animator* animator = panel->Animators()[0]->GetAnimator();
    // 20 frames are about 0.33 s, still short of the 0.5 s delay.
    loop.RunFrames(20);
    EXPECT_EQ(animator->CurrentStateName(), "ui_panel_anim_hide") << "not started before 0.5 s";
    EXPECT_GT(FramesUntil([&] { return panel->State() == PanelState::Show; }), 0);
}

TEST_F(UIPanelAnimatorTest, AHideDuringTheShowRoutineStopsItAndEndsHidden) {
    UIPanel* panel = Show(false, 1);
    // Show returns as soon as the panel exists, so its one part is still popping in here.
    panel->HidePanel(false);
    EXPECT_EQ(panel->State(), PanelState::Hiding);
    ASSERT_GT(FramesUntil([&] { return panel->State() == PanelState::Hide; }), 0);
    EXPECT_TRUE(panel->Animators()[0]->IsHide());
}

}  // namespace
}  // namespace tidora::ui_test
