/*
 * Takes the coins widget of the result panel through its outcomes: the multiplier declined, taken
 * after a video, not offered at all, and a lost level. The fixture puts up the coins panel and
 * ends a level; the tests then press the widget's buttons and follow the balance, the multiplier's
 * try index and the analytics events. Counts of result panel hides and of returns to the menu show
 * how often the screen ends. Balance, try index and counts carry over between levels ended within
 * one test.
 */
#include "gamecore/result/MoneyProfitWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/StartHidePanelSignal.h"
#include "gamecore/result/ResultNextButtonWidget.h"
#include "gamecore/result/ResultScreenFixture.h"
#include "platform/ui/Text.h"

namespace tidora {
namespace {

using result_test::ResultScreenFixture;

// Not zero, so that a credit that replaced the balance would differ from one added to it: 40 + 100
// = 140 after a decline, 40 + 300 = 340 after an x3 offer.
constexpr double START_BALANCE = 40;

// A won level 4 (its multipliers 4, 3, 2 by try) with 100 coins, on the shipped result panel.
class MoneyProfitWidgetTest : public ResultScreenFixture {
protected:
    MoneyProfitWidgetTest() {
        ResultScreenItem item;
        item.m_resultType = ResultScreenItem::ResultType::Result;
        gameCore->m_resultScreenItems = {item};
        user->SetCoinsCount(START_BALANCE);
        // The coins panel, as the menu has it up, follows the balance.
        manager->ShowPanel<CoinsPanel>(nullptr, module.get());
        // Kept in a member so that the subscription lasts as long as the fixture. The signal comes
        // for other panels too, such as the coins panel, hence the cast before counting.
        resultHides = bus->Subscribe<StartHidePanelSignal>([this](const StartHidePanelSignal& signal) {
            resultHideCount += dynamic_cast<ResultPanel*>(signal.Panel) != nullptr ? 1 : 0;
        });
    }

    // Ends a level and waits until the coin widget is on screen (its panel shown, the coins panel up).
    MoneyProfitWidget* ShowCoins(bool isWin = true, double coins = 100) {
        // Returns null when the result panel never shows, so callers assert on the pointer first.
        // The wait for the coins panel is not checked here.
        EndLevel(isWin, coins);
        if (WhenShown<ResultPanel>() == nullptr) {
            return nullptr;
        }
        FramesUntil([this] { return manager->IsShow<CoinsPanel>(); });
        return CoinsWidget();
    }
    static bool Active(const ObjectRef<Button>& button) {
        return button.Get() && button->Object().IsActiveInHierarchy();
    }
    // Runs frames until the result screen has ended (the menu asked for).
    bool UntilEnded() {
        // Both conditions are needed: the return may be asked for while the panel is still on its
        // way out. The limit of 600 frames is 10 s at 60 a second. A replay never satisfies this,
        // since it leaves returnCount at 0.
        return FramesUntil(
                   [this] { return returnCount > 0 && manager->TryGetPanel<ResultPanel>() == nullptr; },
                   600) > 0;
    }

    Disposable resultHides;
    int resultHideCount = 0;
};

TEST_F(MoneyProfitWidgetTest, AWinOffersTheMultiplierAndRevealsNoThanksAfterTwoAndAHalfSeconds) {
    MoneyProfitWidget* coins = ShowCoins();
    ASSERT_NE(coins, nullptr);
    ASSERT_TRUE(coins->IsShowed());
    EXPECT_EQ(coins->m_moneyProfitText->GetText(), "100");
    EXPECT_EQ(coins->m_multiplierYesTitleText->GetText(), "x4");
    EXPECT_EQ(coins->m_multiplierProfitText->GetText(), "400");
    EXPECT_TRUE(coins->m_multiplierGroup->IsActiveInHierarchy());
    // IsActiveSelf shows that the group itself is switched off; IsActiveInHierarchy would also be
    // false if just a parent were inactive.
    EXPECT_FALSE(coins->m_noMultiplierGroup->IsActiveSelf());
    EXPECT_EQ(EventNames(), std::vector<std::string>{"offer_show_popup"});
    EXPECT_EQ(ToString(*analytics->Events().front().event.Parameters().Find("popup_name")),
              "result_screen_multi_coins");

    ASSERT_FALSE(Active(coins->m_NoThanksButton));
    ASSERT_GT(FramesUntil([&] { return Active(coins->m_NoThanksButton); }, 400), 0);
    // The widget shows with the panel; the reveal is 2.5 s at 60 frames a second later.
    EXPECT_GE(FramesSinceShow("ResultPanel"), 149);
    // 2.5 s × 60 = 150 frames, with one frame of leeway on either side.
    EXPECT_LE(FramesSinceShow("ResultPanel"), 151);
    ResultNextButtonWidget* next =
        coins->GetComponentInParent<ResultPanel>()->GetComponentInChildren<ResultNextButtonWidget>(true);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsShowed()) << "the coins widget ends the screen itself";
}

TEST_F(MoneyProfitWidgetTest, DecliningCreditsThePlainCoinsOnceAndEachDeclineMovesTheNextMultiplierOn) {
    // Try index 0 gives x4, 1 gives x3 and 2 gives x2. In the fourth round the index is 3, past
    // the end of the three multipliers, and the last one stays in use while the index goes on to
    // 4.
    const std::vector<std::string> titles = {"x4", "x3", "x2", "x2"};
    for (size_t round = 0; round < titles.size(); ++round) {
        SCOPED_TRACE(round);
        MoneyProfitWidget* coins = ShowCoins();
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(coins->m_multiplierYesTitleText->GetText(), titles[round]);
        FramesUntil([&] { return Active(coins->m_NoThanksButton); }, 400);
        // Read anew each round, because the balance grows by 100 with every decline: 40, 140, 240,
        // 340.
        const double before = user->CoinsCount();
        Click(coins->m_multiplierYesButton.Get());  // a video starts, and "no thanks" is pressed meanwhile
        Click(coins->m_NoThanksButton.Get());
        // The second press comes without a frame in between, so the widget has to remember that
        // the coins were already received.
        Click(coins->m_NoThanksButton.Get());
        ads->Finish();  // the video's reward comes after the decline: it changes nothing
        EXPECT_EQ(user->CoinsCount(), before + 100);
        EXPECT_EQ(resultData->Data()->ProfitMultiplierTryIndex, static_cast<int>(round) + 1);
        ASSERT_TRUE(UntilEnded());
        EXPECT_EQ(returnCount, 1);
        // UntilEnded waits for a count above zero, so a value left from this round would meet half
        // of its condition in the next, and the check for exactly 1 would then see 2.
        returnCount = 0;
    }
}

TEST_F(MoneyProfitWidgetTest, TakingTheOfferCreditsTheMultipliedCoinsAfterTheVideoAndResetsTheTries) {
    // Starts from one earlier decline, so the offer is x3 and the reset to 0 below is a visible
    // change.
    resultData->Data()->ProfitMultiplierTryIndex = 1;
    MoneyProfitWidget* coins = ShowCoins();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->m_multiplierYesTitleText->GetText(), "x3");
    Click(coins->m_multiplierYesButton.Get());
    EXPECT_EQ(ads->placements, std::vector<std::string>{"result_screen_multi_coins"});
    EXPECT_EQ(user->CoinsCount(), START_BALANCE) << "nothing before the video has been watched";
    ads->Close();  // closed early: the offer stays
    EXPECT_FALSE(coins->Received());
    Click(coins->m_multiplierYesButton.Get());
    ads->Finish();
    EXPECT_EQ(user->CoinsCount(), START_BALANCE + 300);
    EXPECT_EQ(resultData->Data()->ProfitMultiplierTryIndex, 0);
    ASSERT_TRUE(UntilEnded());
    // The accept event is sent for each press of the offer, not for each reward: the video closed
    // early and the one watched to its end make two.
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"offer_show_popup", "offer_accept_popup", "offer_accept_popup"}));
    EXPECT_EQ(manager->TryGetPanel<CoinsPanel>(), nullptr) << "the coins panel leaves with the result panel";
}

// One reason for making no offer per case: either the level's multiplier is 1 or there are no
// coins to multiply.
struct NoOfferCase {
    const char* name;
    int levelNumber;
    double coins;
};
// Found by GoogleTest through argument-dependent lookup, so a failing case is reported by its name
// and not as raw bytes.
void PrintTo(const NoOfferCase& param, std::ostream* out) {
    *out << param.name;
}

class NoOfferTest : public MoneyProfitWidgetTest, public ::testing::WithParamInterface<NoOfferCase> {};

TEST_P(NoOfferTest, TheCoinsWidgetStepsAsideAtOnceCreditingNothingAndNextTakesItsPlace) {
    // The level number selects the multiplier, so it is set before the level ends.
    user->Data()->CurrentLevelNumber = GetParam().levelNumber;
    EndLevel(true, GetParam().coins);
    ResultPanel* panel = WhenShown<ResultPanel>();
    ASSERT_NE(panel, nullptr);
    MoneyProfitWidget* coins = CoinsWidget();
    ASSERT_NE(coins, nullptr);
    EXPECT_FALSE(coins->IsShowed());
    EXPECT_TRUE(panel->GetComponentInChildren<ResultNextButtonWidget>(true)->IsShowed());
    // Longer than the 150 frames of the delayed reveal, so a late credit or offer event would have
    // time to appear.
    Frames(200);
    EXPECT_EQ(user->CoinsCount(), START_BALANCE);
    EXPECT_TRUE(analytics->Events().empty()) << "no offer was made";
}

// Level 3 lies in a gap of the multiplier table, which gives it a multiplier of 1.
INSTANTIATE_TEST_SUITE_P(Cases, NoOfferTest,
                         ::testing::Values(NoOfferCase{"MultiplierOne", 3, 100},
                                           NoOfferCase{"NoCoins", 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoneyProfitWidgetTest, TheCoinFlightEndsTheResultScreenOnceEvenWhenTheCoinsPanelHidesMidFlight) {
    MoneyProfitWidget* coins = ShowCoins();
    ASSERT_NE(coins, nullptr);
    FramesUntil([&] { return Active(coins->m_NoThanksButton); }, 400);
    Click(coins->m_NoThanksButton.Get());
    CoinsPanel* counter = manager->TryGetPanel<CoinsPanel>();
    ASSERT_NE(counter, nullptr);
    // The panel must be hidden while coins are really in the air, otherwise the test would pass
    // without touching the interrupted flight.
    ASSERT_GT(FramesUntil([&] { return counter->FlightsInProgress() > 0; }), 0);
    EXPECT_EQ(resultHideCount, 0) << "the screen waits for the coins";
    manager->HidePanel<CoinsPanel>();
    ASSERT_TRUE(UntilEnded());
    // Leaves time for a second ending, for instance from the flight's own finish after the hide
    // has already ended the screen; the counts below must stay at 1.
    Frames(200);
    EXPECT_EQ(resultHideCount, 1);
    EXPECT_EQ(returnCount, 1);
    EXPECT_EQ(user->CoinsCount(), START_BALANCE + 100);
}

TEST_F(MoneyProfitWidgetTest, AfterAFailTheCoinsAreClaimedWithNoThanksOrTheLevelIsReplayed) {
    // With this flag off, a lost level is expected to lead to the result panel, which ShowCoins
    // waits for.
    gameCore->m_showLosePanelOnLose = false;
    MoneyProfitWidget* coins = ShowCoins(false);
    ASSERT_NE(coins, nullptr);
    EXPECT_FALSE(coins->m_multiplierGroup->IsActiveSelf());
    EXPECT_TRUE(coins->m_noMultiplierGroup->IsActiveInHierarchy());
    EXPECT_TRUE(Active(coins->m_NoThanksButton)) << "no delay without the offer";
    ASSERT_NE(coins->ReplayControl(), nullptr);
    EXPECT_TRUE(coins->ReplayControl()->Object().IsActiveInHierarchy());
    EXPECT_FALSE(coins->ContinueControl()->Object().IsActiveSelf());
    coins->ReplayControl()->Click();
    EXPECT_EQ(restartCount, 1);
    // A fixed wait takes the place of UntilEnded, which needs a return to the menu, and a replay
    // asks for none. The balance stays at 40: replaying gives up the 100 coins.
    Frames(60);
    EXPECT_EQ(manager->TryGetPanel<ResultPanel>(), nullptr) << "a replay ends the result screen";
    EXPECT_EQ(returnCount, 0);
    EXPECT_EQ(user->CoinsCount(), START_BALANCE);
}

}  // namespace
}  // namespace tidora
