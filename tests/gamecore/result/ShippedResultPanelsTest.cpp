/*
 * Checks that the authored panels fit the code that opens and drives them. One test compares the
 * asset catalogue with the table of panel keys; the others end a level through the shared fixture
 * and look at the widgets, buttons and confetti of the panels that come up. The only item in the
 * list is the result item, so no module screens come in between. The result panel uses the layout
 * that the fixture copies into the content, and its queue order is part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/ui/UIPanels.h"
#include "gamecore/result/RestartPanel.h"
#include "gamecore/result/ResultConfetti.h"
#include "gamecore/result/ResultLevelWidget.h"
#include "gamecore/result/ResultNextButtonWidget.h"
#include "gamecore/result/ResultProgressWidget.h"
#include "gamecore/result/ResultScreenFixture.h"
#include "gamecore/result/ResultTitleWidget.h"
#include "platform/ui/Text.h"

namespace tidora {
namespace {

using result_test::ResultScreenFixture;

class ShippedResultPanelsTest : public ResultScreenFixture {
protected:
    ShippedResultPanelsTest() {
        ResultScreenItem item;
        item.m_resultType = ResultScreenItem::ResultType::Result;
        // The base constructor has already bound this gameCore object, so setting the list here is
        // enough for each test of the class.
        gameCore->m_resultScreenItems = {item};
    }
};

// Each panel is looked up twice, by asset name in the catalogue and by class name in the table,
// and both ways must lead to the same key. A panel exported anew under another key would fail here
// until the table follows.
TEST_F(ShippedResultPanelsTest, EachPanelIsInTheCatalogueUnderItsTableKey) {
    const PanelGuidTable& table = UIPanels::Panels();
    for (const auto& [name, className] :
         {std::pair{"UI.ResultPanel", "Orvel.ResultScreen.UI.Panels.ResultPanel"},
          std::pair{"UI.LosePanel", "Orvel.ResultScreen.UI.Panels.LosePanel"},
          std::pair{"UI.RestartPanel", "Orvel.ResultScreen.UI.Panels.RestartPanel"}}) {
        SCOPED_TRACE(name);
        const CatalogEntry* entry = assets->Catalog().FindByName(name);
        ASSERT_NE(entry, nullptr);
        const auto row = std::find_if(table.begin(), table.end(),
                                      [&](const auto& pair) { return pair.first == className; });
        ASSERT_NE(row, table.end());
        EXPECT_EQ(entry->key, AssetKey(row->second));
    }
}

TEST_F(ShippedResultPanelsTest, AWinShowsTheTitleLevelAndCoinsQueuesWithConfettiBehindTheCard) {
    EndLevel(true);
    ResultPanel* panel = WhenShown<ResultPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->ResultWidgetQueues().size(), 4u);
    // The casts check the authored order: a widget of another type at the front of a queue gives
    // null.
    auto* title = dynamic_cast<ResultTitleWidget*>(panel->ResultWidgetQueues()[0].front().Get());
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->IsShowed());
    EXPECT_TRUE(title->m_winGroup->IsActiveSelf());
    EXPECT_FALSE(title->m_loseGroup->IsActiveSelf());
    auto* level = dynamic_cast<ResultLevelWidget*>(panel->ResultWidgetQueues()[1].front().Get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->m_levelText->GetText(), "4") << "the number alone without a translation";
    auto* progress = dynamic_cast<ResultProgressWidget*>(panel->ResultWidgetQueues()[2].front().Get());
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->IsShowed()) << "no progress record in this session";
    // The last queue holds the coins first and the next button second, so the button comes up when
    // the coins widget has nothing to show.
    ASSERT_EQ(panel->ResultWidgetQueues()[3].size(), 2u);
    EXPECT_NE(dynamic_cast<MoneyProfitWidget*>(panel->ResultWidgetQueues()[3][0].Get()), nullptr);
    EXPECT_NE(dynamic_cast<ResultNextButtonWidget*>(panel->ResultWidgetQueues()[3][1].Get()), nullptr);

    ASSERT_NE(panel->Rays(), nullptr);
    EXPECT_TRUE(panel->Rays()->IsActiveInHierarchy());
    const ResultConfetti* confetti = panel->Rays()->GetComponentInChildren<ResultConfetti>();
    ASSERT_NE(confetti, nullptr);
    // The whole burst is visible at once when the panel comes up, with no flakes still to be
    // added.
    EXPECT_EQ(confetti->VisibleFlakes(), confetti->m_count);
    // The lifetime is in seconds, so it is turned into frames at 60 a second with two to spare: a
    // lifetime of 2 would give 122 frames.
    Frames(static_cast<int>(confetti->m_lifetime * 60) + 2);
    EXPECT_EQ(confetti->VisibleFlakes(), 0) << "the burst is over";
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(ShippedResultPanelsTest, AFailShowsTheLoseTitleWithoutConfettiAndThePanelsOfAFailHaveTheirControls) {
    EndLevel(false);
    LosePanel* lose = WhenShown<LosePanel>();
    ASSERT_NE(lose, nullptr);
    // Of the two revive buttons the default one is active on a plain fail and the small one is
    // off.
    EXPECT_TRUE(lose->m_reviveDefaultButton->Object().IsActiveSelf());
    EXPECT_FALSE(lose->m_reviveSmallButton->Object().IsActiveSelf());
    ASSERT_NE(lose->m_skipButton.Get(), nullptr);
    ASSERT_NE(lose->Timer(), nullptr);
    EXPECT_TRUE(lose->Timer()->IsRunning());
    // The skip ends the offer and lets the result panel follow.
    Click(lose->m_skipButton.Get());
    ResultPanel* panel = WhenShown<ResultPanel>();
    ASSERT_NE(panel, nullptr);
    auto* title = dynamic_cast<ResultTitleWidget*>(panel->ResultWidgetQueues()[0].front().Get());
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->m_loseGroup->IsActiveSelf());
    EXPECT_FALSE(title->m_winGroup->IsActiveSelf());
    // The confetti is part of the layout on a fail too, so what is checked is that no flake is
    // visible.
    EXPECT_EQ(panel->Rays()->GetComponentInChildren<ResultConfetti>()->VisibleFlakes(), 0);
    // The controller is hidden and the panel waited out, so the second level end starts from an
    // empty screen.
    controller->Hide();
    FramesUntil([&] { return manager->TryGetPanel<ResultPanel>() == nullptr; });

    // The same fail with one restart left brings the restart panel instead of the lose panel.
    EndLevel(false, 100, 1);
    RestartPanel* restart = WhenShown<RestartPanel>();
    ASSERT_NE(restart, nullptr);
    Click(restart->m_reviveDefaultButton.Get());
    // The restart is counted straight after the click with no frame run, and the empty placement
    // list shows that no ad was asked for.
    EXPECT_EQ(restartCount, 1) << "no video for a restart";
    EXPECT_TRUE(ads->placements.empty());
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

}  // namespace
}  // namespace tidora
