/*
 * Checks the timing of the loading cover: a short load shows no spinner, while a longer one shows
 * it after a delay and then keeps the cover for a minimum time. The fixture requests the panel and
 * runs frames until the manager has it, and the tests count from there. Wait calls back at once
 * while no spinner is up; otherwise it holds its callers until the minimum has passed or the cover
 * hides.
 */
#include <gtest/gtest.h>

#include "UIPanelTestSupport.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/UILoadingAwaiter.h"

namespace tidora::ui_test {
namespace {

class LoadingPanelTest : public UiFixture {
protected:
    LoadingPanelTest() {
        awaiter = container.Resolve<UILoadingAwaiter>();
        subscriptions.Add(awaiter->LoadingVisualShow.Subscribe([this] { ++visualShows; }));
        manager->ShowPanel(LOADING_KEY);
        // The panel is not there right after the request. The time of its arrival is stored as the
        // start of the spinner delay.
        EXPECT_GT(FramesUntil([this] { return panel() != nullptr; }), 0);
        registeredAt = loop.Time();
    }
    // Asks the manager on each call, so it gives null until the panel is registered and no old
    // pointer is kept.
    LoadingPanel* panel() const { return manager->TryGetPanel<LoadingPanel>(LOADING_KEY); }

    std::shared_ptr<UILoadingAwaiter> awaiter;
    DisposableGroup subscriptions;
    int visualShows = 0;
    double registeredAt = 0;
};

TEST_F(LoadingPanelTest, AShortLoadNeverShowsTheSpinnerAndWaitReturnsAtOnce) {
    LoadingPanel* loading = panel();
    EXPECT_EQ(awaiter->CurrentLoadingPanel(), loading);
    EXPECT_FALSE(loading->Spinner()->IsActiveSelf());
    loop.RunFrames(18);  // 0.3 s
    bool called = false;
    awaiter->Wait([&] { called = true; });
    EXPECT_TRUE(called);
    manager->HidePanel(LOADING_KEY);
    // One more second, well past the moment at which the spinner would have appeared had the hide
    // not stopped it.
    loop.RunFrames(60);
    EXPECT_EQ(visualShows, 0);
    EXPECT_EQ(awaiter->CurrentLoadingPanel(), nullptr);
}

TEST_F(LoadingPanelTest, TheSpinnerAppearsAfterTheDelayAndHoldsTheCoverForItsMinimumDuration) {
    LoadingPanel* loading = panel();
    // The delay counts from the show; it is 0.5 s on the fixed step, to the frame.
    const int spinnerFrame = FramesUntil([&] { return loading->ShowLoading(); });
    const double spinnerAt = loop.Time();
    // The spinner can appear only on a frame, so one step of tolerance is allowed, plus a little
    // for rounding.
    EXPECT_NEAR(spinnerAt - registeredAt, 0.5, FrameLoop::FIXED_DELTA_TIME + 1e-6) << spinnerFrame;
    EXPECT_TRUE(loading->Spinner()->IsActiveSelf());
    EXPECT_FALSE(loading->CanHide().Value());
    EXPECT_EQ(visualShows, 0) << "the visual is announced 0.1 s later";
    loop.RunFrames(6);
    EXPECT_EQ(visualShows, 1);

    std::vector<double> calls;
    awaiter->Wait([&] { calls.push_back(loop.Time()); });
    awaiter->Wait([&] { calls.push_back(loop.Time()); });
    EXPECT_TRUE(calls.empty());
    ASSERT_GT(FramesUntil([&] { return !calls.empty(); }), 0);
    // No frame runs between the first callback and this check, so both callers have to be released
    // in the same frame.
    ASSERT_EQ(calls.size(), 2u);
    // The minimum counts from the spinner and not from Wait. Six frames, 0.1 s, had passed before
    // the calls, so the callers wait only about 0.4 s more.
    EXPECT_GE(calls[0] - spinnerAt + 1e-6, 0.5);
    EXPECT_LT(calls[0] - spinnerAt, 0.5 + FrameLoop::FIXED_DELTA_TIME);

    std::vector<bool> visuals;
    auto sub = loading->TriggerVisual.Subscribe([&](bool visible) { visuals.push_back(visible); });
    manager->HidePanel(LOADING_KEY);
    loop.RunFrame();
    EXPECT_EQ(visuals, std::vector<bool>{false});
}

TEST_F(LoadingPanelTest, CallersStillWaitingAreReleasedWhenTheCoverHides) {
    ASSERT_GT(FramesUntil([&] { return panel()->ShowLoading(); }), 0);
    bool called = false;
    awaiter->Wait([&] { called = true; });
    // Hidden as soon as the spinner is up, long before the minimum time is over, so the callback
    // one frame later comes from the hide.
    manager->HidePanel(LOADING_KEY);
    loop.RunFrame();
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace tidora::ui_test
