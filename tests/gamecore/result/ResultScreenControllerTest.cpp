/*
 * Plays level ends through the result screen controller and its panels, and checks which screen
 * follows which and how the run ends. Each test sets the item list and the switches on gameCore
 * first, because EndLevel shows the result straight away, and then runs frames until the expected
 * panel is up. What happened is read from the fixture's restart and return counters, the analytics
 * event names, the scripted ads and the log, so the order of clicks, frames and checks matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamecore/result/RestartPanel.h"
#include "gamecore/result/ResultNextButtonWidget.h"
#include "gamecore/result/ResultScreenFixture.h"
#include "gamecore/result/TimerWidget.h"
#include "platform/ui/Text.h"

namespace tidora {
namespace {

using Item = ResultScreenItem;
using result_test::ResultScreenFixture;

Item ModuleItem(const char* name, bool onWin, bool onDefeat) {
    Item item;
    item.m_resultType = Item::ResultType::Module;
    item.m_moduleName = name;
    item.m_onWin = onWin;
    item.m_onDefeat = onDefeat;
    return item;
}
Item ResultItem() {
    Item item;
    item.m_resultType = Item::ResultType::Result;
    return item;
}

class ResultScreenControllerTest : public ResultScreenFixture {};

struct SequenceCase {
    const char* name;
    bool isWin;
    const char* shownModule;
    const char* passedModule;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const SequenceCase& param, std::ostream* out) {
    *out << param.name;
}

// WithParamInterface is used because the fixture already derives from testing::Test; TestWithParam
// would bring in that base a second time.
class ResultSequenceTest : public ResultScreenControllerTest,
                           public ::testing::WithParamInterface<SequenceCase> {};

// The list holds one module for each outcome, an undefined item and the result item. On a win
// WinModule is tried and DefeatModule is passed over; on a defeat it is the other way round.
TEST_P(ResultSequenceTest, ItemsForTheOtherOutcomeArePassedOverAndTheResultScreenFollows) {
    const SequenceCase& c = GetParam();
    const Item winOnly = ModuleItem("WinModule", true, false);
    const Item defeatOnly = ModuleItem("DefeatModule", false, true);
    gameCore->m_resultScreenItems = {winOnly, defeatOnly, Item{}, ResultItem()};
    EndLevel(c.isWin);

    const Item& passed = c.isWin ? defeatOnly : winOnly;
    const Item& shown = c.isWin ? winOnly : defeatOnly;
    EXPECT_EQ(log.Count(LogSeverity::Info, "Not show [" + passed.ToString() + "]"), 1u);
    EXPECT_EQ(log.Count(LogSeverity::Info, "ShowNextScreen [" + shown.ToString() + "]"), 1u)
        << "the module of this outcome is tried (and, as it cannot be shown here, skipped)";
    // The shorter text also matches the line counted above, so a total of one means that no other
    // item was passed over.
    EXPECT_EQ(log.Count(LogSeverity::Info, "Not show"), 1u) << "the undefined item is not queued at all";
    EXPECT_EQ(log.Count(LogSeverity::Info, "ShowNextScreen [" + ResultItem().ToString() + "]"), 1u);
    if (c.isWin) {
        EXPECT_NE(WhenShown<ResultPanel>(), nullptr);
    } else {
        // With no restarts left, a defeat puts the lose panel in front, so the result panel must
        // not be up yet.
        EXPECT_NE(WhenShown<LosePanel>(), nullptr);
        EXPECT_FALSE(manager->IsShow<ResultPanel>());
    }
    EXPECT_EQ(returnCount, 0);
}

// The generator turns the case name into the end of the test name, so each name must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, ResultSequenceTest,
                         ::testing::Values(SequenceCase{"Win", true, "WinModule", "DefeatModule"},
                                           SequenceCase{"Defeat", false, "DefeatModule", "WinModule"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultScreenControllerTest, WithoutTheLosePanelAFailGoesStraightToTheResultPanelButRestartsStillAsk) {
    gameCore->m_resultScreenItems = {ResultItem()};
    gameCore->m_showLosePanelOnLose = false;
    EndLevel(false);
    ResultPanel* panel = WhenShown<ResultPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(manager->TryGetPanel<LosePanel>(), nullptr);
    // The first result panel must be gone before the second level end, or the last check would
    // find the old panel.
    controller->Hide();
    FramesUntil([&] { return manager->TryGetPanel<ResultPanel>() == nullptr; });

    EndLevel(false, 100, 1);
    EXPECT_NE(WhenShown<RestartPanel>(), nullptr) << "restarts left are offered whatever the switch";
    EXPECT_FALSE(manager->IsShow<ResultPanel>());
}

TEST_F(ResultScreenControllerTest, TheLosePanelsCountdownRunningOutIsASkipAndTheResultPanelFollows) {
    gameCore->m_resultScreenItems = {ResultItem()};
    gameCore->m_retryTimerSeconds = 1;
    EndLevel(false);
    LosePanel* lose = WhenShown<LosePanel>();
    ASSERT_NE(lose, nullptr);
    ASSERT_NE(lose->Timer(), nullptr);
    const Text* seconds = lose->Timer()->m_timerText.Get();
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ(seconds->GetText(), "1");
    EXPECT_EQ(EventNames(), std::vector<std::string>{"offer_show_popup"});

    ASSERT_GT(FramesUntil([&] { return EventNames().size() > 1; }, 120), 0);
    // At 60 frames a second the countdown of one second takes 60 frames; the bounds allow one
    // frame either way.
    EXPECT_GE(FramesSinceShow("LosePanel"), 59);
    EXPECT_LE(FramesSinceShow("LosePanel"), 61) << "one second of frames from the panel's show";
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"offer_show_popup", "offer_skip_popup"}));
    EXPECT_EQ(ToString(*analytics->Events().back().event.Parameters().Find("popup_name")), "level_revive");
    EXPECT_EQ(seconds->GetText(), "0");
    EXPECT_NE(WhenShown<ResultPanel>(), nullptr);
    // The lose panel may still be closing when the result panel is up, so its removal gets frames
    // of its own before the check.
    FramesUntil([&] { return manager->TryGetPanel<LosePanel>() == nullptr; });
    EXPECT_EQ(manager->TryGetPanel<LosePanel>(), nullptr);
    EXPECT_EQ(restartCount, 0);
}

TEST_F(ResultScreenControllerTest, AReviveWatchedToTheEndRestartsEvenWhenTheCountdownRanOutMeanwhile) {
    gameCore->m_resultScreenItems = {ResultItem()};
    gameCore->m_retryTimerSeconds = 1;
    EndLevel(false);
    LosePanel* lose = WhenShown<LosePanel>();
    ASSERT_NE(lose, nullptr);
    Click(lose->m_reviveDefaultButton.Get());
    EXPECT_EQ(ads->placements, std::vector<std::string>{"level_revive"});
    Frames(120);  // the video plays past the countdown
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"offer_show_popup", "offer_accept_popup"}));
    // Finish runs the success callback and then the closed one; the two together must give a
    // single restart.
    ads->Finish();
    EXPECT_EQ(restartCount, 1);
    // A second of frames gives an unwanted result panel the time to appear before its absence is
    // checked.
    Frames(60);
    EXPECT_FALSE(manager->IsShow<ResultPanel>()) << "a restart ends the result screen";
    EXPECT_EQ(manager->TryGetPanel<LosePanel>(), nullptr);
    EXPECT_EQ(returnCount, 0);

    // A video closed early leaves the offer; the countdown's end then counts as the skip.
    EndLevel(false);
    lose = WhenShown<LosePanel>();
    ASSERT_NE(lose, nullptr);
    Click(lose->m_reviveDefaultButton.Get());
    Frames(120);
    // The one-second countdown is long over after 120 frames, yet the panel has to stay while the
    // video is open.
    EXPECT_TRUE(manager->IsShow<LosePanel>());
    ads->Close();
    EXPECT_EQ(EventNames().back(), "offer_skip_popup");
    EXPECT_NE(WhenShown<ResultPanel>(), nullptr);
    // Still the one restart of the first round: a video closed early earns none.
    EXPECT_EQ(restartCount, 1);
}

TEST_F(ResultScreenControllerTest, TheNextControlEndsTheRunAndTheMenuIsAskedForOnce) {
    gameCore->m_resultScreenItems = {ResultItem()};
    EndLevel(true, 0);  // no coins: the coins widget steps aside for "next"
    ResultPanel* panel = WhenShown<ResultPanel>();
    ASSERT_NE(panel, nullptr);
    ResultNextButtonWidget* next = panel->GetComponentInChildren<ResultNextButtonWidget>(true);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsShowed());
    FramesUntil([&] { return !panel->IsAnimating(); });
    // Two clicks with no frame between them reach the button before the panel has had a frame to
    // close, and the menu must still be asked for once.
    Click(next->Button());
    Click(next->Button());
    EXPECT_EQ(returnCount, 1);
    Frames(60);
    EXPECT_EQ(manager->TryGetPanel<ResultPanel>(), nullptr);
    // Counted again after the close, so that a second request made during these frames would show.
    EXPECT_EQ(returnCount, 1);
    EXPECT_EQ(controller->ScreensLeft(), 0u);
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

}  // namespace
}  // namespace tidora
