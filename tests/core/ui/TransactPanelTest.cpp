#include "core/ui/TransactPanel.h"

#include <gtest/gtest.h>

#include "core/ui/PopupTestSupport.h"

namespace tidora::popup_test {
namespace {

class TransactPanelTest : public PopupFixture {
protected:
    TransactPanelTest() {
        // Counts show events: an update of the shown curtain must raise none.
        m_events.Add(manager->EventPanelShow.Subscribe([this](UIPanel&) { ++shows; }));
    }

    // Closes the curtain the way the game does first, and waits until it is registered.
    TransactPanel* FirstClose() {
        SetTransactPanelOpen(*manager, false);
        FramesUntil([this] { return manager->TryGetPanel<TransactPanel>() != nullptr; });
        TransactPanel* panel = manager->TryGetPanel<TransactPanel>();
        if (panel) {
            m_events.Add(panel->EventOpenAnimationFinished.Subscribe(
                [this](TransactPanel&) { openFinished.push_back(loop.FrameCount()); }));
            m_events.Add(panel->EventCloseAnimationFinished.Subscribe(
                [this](TransactPanel&) { closeFinished.push_back(loop.FrameCount()); }));
        }
        return panel;
    }

    int shows = 0;
    std::vector<uint64_t> openFinished;
    std::vector<uint64_t> closeFinished;

private:
    DisposableGroup m_events;
};

TEST_F(TransactPanelTest, TheFirstRequestShowsTheCurtainInstantlyAndItClosesOverTheScreen) {
    TransactPanel* panel = FirstClose();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(panel->State(), PanelState::Show);
    EXPECT_FALSE(panel->IsShow()) << "still closing";
    FramesUntil([&] { return panel->IsShow(); });
    EXPECT_EQ(closeFinished.size(), 1u);
    EXPECT_EQ(panel->CurtainAnimator()->CurrentStateName(), "Closed");
}

TEST_F(TransactPanelTest, AShownCurtainIsUpdatedAtOnceWithoutAPanelCommand) {
    TransactPanel* panel = FirstClose();
    ASSERT_NE(panel, nullptr);
    FramesUntil([&] { return panel->IsShow(); });
    // Something else shown since on the same layer would otherwise cover the curtain.
    SceneObject& sibling = panel->Object().Parent()->CreateChild("Later");

    int completed = 0;
    const uint64_t asked = loop.FrameCount();
    SetTransactPanelOpen(
        *manager, true, [&] { ++completed; }, 1.0f);
    EXPECT_TRUE(manager->CommandsInProgress().empty()) << "no show or update command";
    EXPECT_EQ(manager->TryGetPanel<TransactPanel>(), panel);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->CurtainAnimator()->CurrentStateName(), "Open")
        << "the state machine was updated by zero";
    EXPECT_GT(panel->Object().SiblingIndex(), sibling.SiblingIndex()) << "on top of its layer";
    EXPECT_EQ(shows, 1);

    // The open animation is 0.35 s: its end event comes on the 21st frame at the fixed step.
    FramesUntil([&] { return !openFinished.empty(); });
    EXPECT_EQ(openFinished[0] - asked, 21u);
    EXPECT_FALSE(panel->IsShow());

    // The completion follows the clock, 1 s after the request, whatever the animation did.
    FramesUntil([&] { return completed > 0; });
    EXPECT_EQ(loop.FrameCount() - asked, 60u);
    Frames(120);
    EXPECT_EQ(completed, 1);
}

TEST_F(TransactPanelTest, AnInstantCloseFinishesOnTheNextUpdate) {
    TransactPanel* panel = FirstClose();
    ASSERT_NE(panel, nullptr);
    FramesUntil([&] { return panel->IsShow(); });
    panel->UpdatePanel(std::make_shared<TransactPanelData>(true, true));
    Frames(1);
    EXPECT_EQ(openFinished.size(), 1u);
    EXPECT_FALSE(panel->IsShow());

    panel->UpdatePanel(std::make_shared<TransactPanelData>(false, true));
    EXPECT_TRUE(panel->CurtainAnimator()->GetBool(TransactPanel::PARAM_IS_INSTANT));
    Frames(1);
    EXPECT_EQ(closeFinished.size(), 2u);
    EXPECT_TRUE(panel->IsShow());
    EXPECT_EQ(TransactPanelData(true).ToString(), "[TransactData IsOpen=True]");
    EXPECT_EQ(TransactPanelData(false).ToString(), "[TransactData IsOpen=False]");
}

}  // namespace
}  // namespace tidora::popup_test
