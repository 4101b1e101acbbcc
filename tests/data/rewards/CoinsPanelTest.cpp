/*
 * Runs the shipped coins panel frame by frame and checks that its counter, its flying sprites and
 * the announcer's callback stay in step with the player's balance. A gain is an announcement on
 * the signal bus followed by a credit to the user; the panel then sends sprites from its pool to
 * the counter, which rises as they land. Other tests hide the panel in mid-flight or change the
 * balance without a matching pair. In each of these the callback must come exactly once and the
 * sprites must end up back in the pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/ui/ComponentPool.h"
#include "core/ui/HidePanelSignal.h"
#include "core/ui/PopupTestSupport.h"
#include "core/ui/UIPanels.h"
#include "core/utils/GameStrings.h"
#include "data/rewards/CoinsPanel.h"
#include "data/rewards/FlyMultipleItemLogic.h"
#include "data/rewards/RewardTypes.h"
#include "data/user/User.h"
#include "platform/container/SignalBus.h"
#include "platform/content/SceneObjectCopier.h"

namespace tidora {
namespace {

constexpr double START_BALANCE = 40;

// The shipped coins panel under the UI manager, injected with a player whose balance the tests
// change the way the result screen does: announce, then credit.
class CoinsPanelTest : public popup_test::PopupFixture {
protected:
    // The balance is set before any panel exists, so a panel opens already showing it. The log is
    // cleared last, which lets the tests demand zero warnings and errors.
    CoinsPanelTest() : PopupFixture(true) {
        RegisterRewardTypes(*registry, *components);
        bus->DeclareSignal<CoinsAwaiter>(SignalSubscribers::Optional);
        user->SetCoinsCount(START_BALANCE);
        panelContainer->Bind<User>().FromInstance(user);
        panelContainer->Bind<SceneObjectCopier>().FromInstance(
            std::make_shared<SceneObjectCopier>(assets->Content()));
        panelContainer->Build();
        // The player's model finds no storage here: that is the fixture's, not the panel's.
        log.Clear();
    }

    // Runs frames until the panel has finished appearing, since a panel still on its way in is not
    // yet in the Show state. The result is null if the manager has no such panel, so callers
    // assert on it.
    CoinsPanel* Show(UIPanelDataPtr data = nullptr) {
        manager->ShowPanel<CoinsPanel>(std::move(data), panelContainer.get());
        FramesUntil([this] {
            const CoinsPanel* panel = manager->TryGetPanel<CoinsPanel>();
            return panel && panel->State() == PanelState::Show;
        });
        return manager->TryGetPanel<CoinsPanel>();
    }
    // A gain of `coins` flying from the middle of the screen (the panel's own full-screen root).
    void Gain(CoinsPanel& panel, double coins) {
        // The announcement has to come before the credit. A rise that arrives with no announcement
        // pending is shown at once and starts no flight.
        bus->Fire(CoinsAwaiter(coins, &panel.Object(), [this] { ++callbacks; }));
        user->SetCoinsCount(user->CoinsCount() + coins);
    }
    // The pool sits on the "Flight" child, which is also the parent of the sprites. Null if the
    // panel has no such child.
    static TransformPool* PoolOf(const CoinsPanel& panel) {
        const SceneObject* flight = panel.Object().FindChild("Flight");
        return flight ? flight->GetComponent<TransformPool>() : nullptr;
    }
    // Coin sprites on screen (the prototype is never shown).
    static size_t FlyingSprites(const CoinsPanel& panel) {
        size_t flying = 0;
        if (const SceneObject* flight = panel.Object().FindChild("Flight")) {
            for (const SceneObject* child : flight->Children()) {
                flying += child->IsActiveSelf() ? 1 : 0;
            }
        }
        return flying;
    }

    std::shared_ptr<SignalBus> bus = container.Resolve<SignalBus>();
    std::shared_ptr<User> user = std::make_shared<User>();
    std::unique_ptr<DependencyContainer> panelContainer = container.CreateChild();
    int callbacks = 0;
};

TEST_F(CoinsPanelTest, TheShippedPanelIsTheTablesAndPutsItsCounterWhereTheDataSays) {
    const CatalogEntry* entry = assets->Catalog().FindByName("UI.CoinsPanel");
    ASSERT_NE(entry, nullptr);
    const PanelGuidTable& table = UIPanels::Panels();
    const auto row = std::find_if(table.begin(), table.end(), [](const auto& pair) {
        return pair.first == "Modules.Core.Modules.Scripts.UI.Panels.CoinsPanel";
    });
    ASSERT_NE(row, table.end());
    // The asset found by name and the one the panel table lists for the class must be the same, so
    // the key of one is compared with the row of the other.
    EXPECT_EQ(entry->key, AssetKey(row->second));

    user->SetCoinsCount(1234);
    CoinsPanel* panel = Show(std::make_shared<CoinsPanelData>(Vector2{0, -270}));
    ASSERT_NE(panel, nullptr);
    const Text* amount = TextAt(*panel, "SafeArea/Counter/Amount");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->GetText(), "1.23 k");
    EXPECT_TRUE(amount->TabularDigits());
    // Only the label is shortened to "1.23 k"; the panel keeps the exact 1234.
    EXPECT_EQ(panel->ShowedCoins(), 1234);
    const SceneObject* counter = panel->Object().FindChild("SafeArea/Counter");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetComponent<UiRect>()->AnchoredPosition(), (Vector2{0, -270}));
    EXPECT_EQ(panel->TargetTag(), panel->Object().FindChild("SafeArea/Counter/Icon"));

    const auto* logic = dynamic_cast<const FlyMultipleItemLogic*>(panel->FlyLogic().get());
    ASSERT_NE(logic, nullptr) << "the authored flight";
    // The flight tests depend on these authored values: the limit of 10 sets the expected sprite
    // counts, and the 0.4 and 1.1 seconds go into the expected frame counts.
    EXPECT_EQ(logic->m_maxItemsCount, 10);
    EXPECT_EQ(logic->m_animType, Ease::OutSine);
    EXPECT_FLOAT_EQ(logic->m_flyTime, 1.1f);
    EXPECT_FLOAT_EQ(logic->m_waitTime, 0.4f);
    EXPECT_EQ(FlyingSprites(*panel), 0u);

    // Updated without data, the counter stays where it is.
    panel->UpdatePanel(nullptr);
    EXPECT_EQ(counter->GetComponent<UiRect>()->AnchoredPosition(), (Vector2{0, -270}));
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
}

// The expected number of sprites is one per coin, at most 10 and at least 1: a gain of 7 gives 7,
// 25 and 100 both give 10, and 0.5 gives 1.
struct FlightCase {
    const char* name;
    double gain;
    size_t sprites;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// FlightCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const FlightCase& param, std::ostream* out) {
    *out << param.name;
}

class CoinsFlightTest : public CoinsPanelTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(CoinsFlightTest, SpritesFlyIntoTheCounterWhichCountsUpToTheBalance) {
    const FlightCase& c = GetParam();
    CoinsPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    Gain(*panel, c.gain);
    EXPECT_EQ(panel->ShowedCoins(), START_BALANCE) << "the counter waits for the coins";

    size_t mostFlying = 0;
    size_t rises = 0;
    double shown = panel->ShowedCoins();
    const int frames = FramesUntil(
        [&] {
            // Looked at once per frame, so two landings in one frame would count as a single rise.
            // The sprites leave at least 0.05 s apart, which is three frames at 60 per second. The
            // 1e-9 absorbs rounding in the sums.
            mostFlying = std::max(mostFlying, FlyingSprites(*panel));
            if (panel->ShowedCoins() > shown + 1e-9) {
                ++rises;
                EXPECT_LE(panel->ShowedCoins(), user->CoinsCount() + 1e-9) << "never past the balance";
            }
            shown = panel->ShowedCoins();
            return callbacks > 0;
        },
        600);
    ASSERT_GT(frames, 0) << "the flight ends";
    EXPECT_EQ(mostFlying, c.sprites);
    EXPECT_EQ(rises, c.sprites) << "the counter goes up as each sprite lands";
    // Compared without a tolerance: whatever rounding the separate rises add up to, the last one
    // must end on the balance itself.
    EXPECT_EQ(panel->ShowedCoins(), user->CoinsCount()) << "exactly the stored balance";
    EXPECT_EQ(TextAt(*panel, "SafeArea/Counter/Amount")->GetText(),
              GameStrings::GetMoneyShortVariant(user->CoinsCount(), "0"));
    // Burst (0.03 + 0.4 s), the sprites leave 0.05 to 0.08 s apart, then fly 1.1 s.
    const double n = static_cast<double>(c.sprites);
    // For 7 sprites the shortest run is 0.03 + 0.4 + 0.35 + 1.1 = 1.88 s, or 112 whole frames, and
    // the longest is 2.09 s, or 125. With the margins, 111 to 127 frames pass.
    EXPECT_GE(frames, static_cast<int>((0.03 + 0.4 + 0.05 * n + 1.1) * 60) - 1);
    EXPECT_LE(frames, static_cast<int>((0.03 + 0.4 + 0.08 * n + 1.1) * 60) + 2);

    Frames(60);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(FlyingSprites(*panel), 0u) << "every sprite is back in the pool";
    // The pool holds exactly as many sprites as flew, so none was made in excess and none was
    // lost.
    EXPECT_EQ(PoolOf(*panel)->FreeCount(), c.sprites);
    EXPECT_EQ(panel->FlightsInProgress(), 0u);
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

// The last argument turns each case into part of a test name, where GoogleTest allows only
// letters, digits and underscores; hence "TwentyFive" and not "25 coins".
INSTANTIATE_TEST_SUITE_P(Cases, CoinsFlightTest,
                         ::testing::Values(FlightCase{"Seven", 7, 7}, FlightCase{"TwentyFive", 25, 10},
                                           FlightCase{"Hundred", 100, 10}, FlightCase{"HalfACoin", 0.5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinsPanelTest, HidingMidFlightReturnsTheSpritesKeepsTheCounterAndEndsTheGainOnce) {
    CoinsPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    TransformPool* pool = PoolOf(*panel);
    Gain(*panel, 25);
    // Waits for the first landing, so that the hide comes when part of the gain has been counted
    // and the rest is still in the air.
    ASSERT_GT(FramesUntil([&] { return panel->ShowedCoins() > START_BALANCE; }), 0);
    const double landed = panel->ShowedCoins();
    ASSERT_GT(FlyingSprites(*panel), 0u) << "still in flight";

    // The starting values all differ from what the checks below want, so a hide signal that never
    // comes fails them.
    double shownAtHide = -1;
    size_t flyingAtHide = 99;
    size_t freeAtHide = 0;
    int callbacksAtHide = -1;
    // The state is recorded inside the signal because the panel and its pool must not be touched
    // once the manager has let the panel go.
    Disposable hides = bus->Subscribe<HidePanelSignal>([&](const HidePanelSignal& signal) {
        if (signal.Panel == panel) {
            shownAtHide = panel->ShowedCoins();
            flyingAtHide = FlyingSprites(*panel);
            freeAtHide = pool->FreeCount();
            callbacksAtHide = callbacks;
        }
    });
    manager->HidePanel<CoinsPanel>();
    ASSERT_GT(FramesUntil([&] { return manager->TryGetPanel<CoinsPanel>() == nullptr; }), 0);
    EXPECT_EQ(flyingAtHide, 0u);
    EXPECT_EQ(freeAtHide, 10u) << "all ten sprites back in the pool";
    // More sprites may land between the measurement and the signal, so the counter may have risen
    // further, but it must not have jumped to the full balance.
    EXPECT_GE(shownAtHide, landed);
    EXPECT_LT(shownAtHide, user->CoinsCount()) << "the counter is left where it was";
    EXPECT_EQ(callbacksAtHide, 1) << "whoever waits for the coins goes on";
    // 180 frames are 3 s, longer than a whole flight of ten sprites (at most 0.43 + 0.8 + 1.1 =
    // 2.33 s), so a leftover callback would have fired by then.
    Frames(180);
    EXPECT_EQ(callbacks, 1) << "and only once";
}

TEST_F(CoinsPanelTest, AnnouncementsAreSettledWithoutAFlightWhenTheBalanceDoesNotRise) {
    CoinsPanel* panel = Show();
    ASSERT_NE(panel, nullptr);

    // Never credited: the next announcement flushes it with a warning.
    int flushed = 0;
    bus->Fire(CoinsAwaiter(5, &panel->Object(), [&] { ++flushed; }));
    bus->Fire(CoinsAwaiter(5, &panel->Object(), [this] { ++callbacks; }));
    // The second announcement ends the first within the Fire call, and is itself still pending
    // afterwards.
    EXPECT_EQ(flushed, 1);
    EXPECT_TRUE(log.Contains(CoinsPanel::PENDING_NOT_CLEARED_WARNING));

    // The balance falls while one is pending: the counter jumps and the announcement ends.
    user->SetCoinsCount(START_BALANCE - 10);
    // No frame has passed since the balance was set: the panel reacts inside SetCoinsCount, ends
    // the pending announcement and shows 30.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(panel->ShowedCoins(), START_BALANCE - 10);
    EXPECT_EQ(panel->FlightsInProgress(), 0u);

    // A rise nobody announced is shown at once.
    user->SetCoinsCount(START_BALANCE + 3);
    EXPECT_EQ(panel->ShowedCoins(), START_BALANCE + 3);
    // A few frames give a wrongly started flight the chance to show its sprites.
    Frames(5);
    EXPECT_EQ(FlyingSprites(*panel), 0u);
    EXPECT_EQ(flushed, 1);
    EXPECT_EQ(callbacks, 1);
}

}  // namespace
}  // namespace tidora
