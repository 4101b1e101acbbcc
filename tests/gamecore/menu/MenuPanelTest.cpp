#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/commands/CommandFactoriesInstaller.h"
#include "core/modules/LoaderConfigs.h"
#include "core/modules/ModuleShowValidator.h"
#include "core/ui/PopupTestSupport.h"
#include "core/ui/ShowPanelSignal.h"
#include "core/ui/TransactPanel.h"
#include "data/rewards/CoinsPanel.h"
#include "data/rewards/RewardTypes.h"
#include "data/user/User.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/menu/CustomMenuPanel.h"
#include "gamecore/menu/MenuTypes.h"
#include "gamecore/states/GameStateInterfaces.h"

namespace tidora {
namespace {

// Stands in for the rate-us module's show validator: counts the asks and refuses them, so that
// nothing is loaded.
class RecordingValidator : public ModuleShowValidator {
public:
    bool CanShow(std::shared_ptr<BaseModule::AbstractArgs>) override {
        ++asks;
        return false;
    }
    int asks = 0;
};

class RecordingStateComplete : public IStateComplete {
public:
    void OnStateComplete() override { ++completes; }
    int completes = 0;
};

// The shipped menu template and curtain under the UI manager; the menu is injected from a
// container with a module configuration "RateUsModule" whose validator records every ask.
class MenuPanelTest : public popup_test::PopupFixture {
protected:
    MenuPanelTest() : PopupFixture(true) {
        RegisterMenuTypes(*registry, *components);
        RegisterRewardTypes(*registry, *components);
        // As the core installer does: the coins panel the menu shows listens for gains.
        container.Resolve<SignalBus>()->DeclareSignal<CoinsAwaiter>(SignalSubscribers::Optional);
        auto rateUs = std::make_shared<LoadingModuleConfig>();
        rateUs->m_name = MenuPanel::RATE_US_MODULE;
        rateUs->m_validator = rateUsAsks;
        auto modules = std::make_shared<LoaderConfigs>();
        modules->SetConfigs({rateUs});
        InstallCommandFactories(*menuContainer);
        modules->InstallBindings(*menuContainer);
        menuContainer->Bind<IStateComplete>().FromInstance(stateComplete);
        menuContainer->Bind<GameCoreConfig>().FromInstance(config);
        menuContainer->Build();
        // The shipped-content fixture registers some types twice, and the player's model finds
        // no storage here: both are the fixture's, not the menu's.
        log.Clear();
    }

    CustomMenuPanel* ShowMenu(bool levelCompleted) {
        manager->ShowPanel<CustomMenuPanel>(std::make_shared<MenuPanelData>(levelCompleted),
                                            menuContainer.get());
        FramesUntil([this] { return manager->TryGetPanel<CustomMenuPanel>() != nullptr; });
        return manager->TryGetPanel<CustomMenuPanel>();
    }
    void HideMenu() {
        manager->HidePanel<CustomMenuPanel>();
        FramesUntil([this] { return manager->TryGetPanel<CustomMenuPanel>() == nullptr; });
    }
    // Closes the curtain over the screen, as a scene switch leaves it.
    TransactPanel* CloseCurtain() {
        SetTransactPanelOpen(*manager, false);
        FramesUntil([this] { return manager->TryGetPanel<TransactPanel>() != nullptr; });
        return manager->TryGetPanel<TransactPanel>();
    }

    std::shared_ptr<RecordingValidator> rateUsAsks = std::make_shared<RecordingValidator>();
    std::shared_ptr<RecordingStateComplete> stateComplete = std::make_shared<RecordingStateComplete>();
    std::shared_ptr<GameCoreConfig> config = std::make_shared<GameCoreConfig>();
    std::unique_ptr<DependencyContainer> menuContainer = container.CreateChild();
};

TEST_F(MenuPanelTest, ThePlayControlCompletesTheStateEachTap) {
    CustomMenuPanel* menu = ShowMenu(false);
    ASSERT_NE(menu, nullptr);
    Button* play = ButtonAt(*menu, "SafeArea/Play/Button");
    ASSERT_NE(play, nullptr);
    FramesUntil([&] { return menu->State() == PanelState::Show; });
    play->Click();
    EXPECT_EQ(stateComplete->completes, 1);
    play->Click();
    EXPECT_EQ(stateComplete->completes, 2) << "the state machine decides what a second tap means";
    EXPECT_EQ(rateUsAsks->asks, 0);
}

// Whether the menu asks for the rate-us module, for the framework's panel and the game's.
struct RateUsCase {
    const char* name;
    bool custom;
    bool levelCompleted;
    bool showRateUs;
    int asks;
};
void PrintTo(const RateUsCase& param, std::ostream* out) {
    *out << param.name;
}

class MenuRateUsTest : public MenuPanelTest, public ::testing::WithParamInterface<RateUsCase> {};

TEST_P(MenuRateUsTest, AsksOnlyAfterACompletedLevelWhenTheConfigurationAllowsIt) {
    const RateUsCase& c = GetParam();
    config->ShowRateUs = c.showRateUs;
    // Built in code: the shipped template carries the game's panel only.
    SceneObject& object = scenes.CreateObject("Menu");
    MenuPanel& menu = c.custom ? object.AddComponent<CustomMenuPanel>() : object.AddComponent<MenuPanel>();
    menu.Inject(*menuContainer);
    menu.Initialize(std::make_shared<MenuPanelData>(c.levelCompleted));
    menu.ShowPanel(true);
    Frames(120);
    EXPECT_EQ(rateUsAsks->asks, c.asks);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuRateUsTest,
                         ::testing::Values(RateUsCase{"FrameworkAfterLevel", false, true, true, 1},
                                           RateUsCase{"FrameworkSwitchedOff", false, true, false, 0},
                                           RateUsCase{"FrameworkAtStart", false, false, true, 0},
                                           RateUsCase{"GameAfterLevel", true, true, true, 1},
                                           RateUsCase{"GameSwitchedOff", true, true, false, 0},
                                           RateUsCase{"GameAtStart", true, false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuPanelTest, EveryShowOfTheGameMenuAsksOnce) {
    ASSERT_NE(ShowMenu(true), nullptr);
    Frames(120);
    EXPECT_EQ(rateUsAsks->asks, 1);
    HideMenu();
    ASSERT_NE(ShowMenu(true), nullptr);
    Frames(120);
    EXPECT_EQ(rateUsAsks->asks, 2);
}

TEST_F(MenuPanelTest, WithTheCurtainClosedTheRestWaitsASecondForItsOpening) {
    TransactPanel* curtain = CloseCurtain();
    ASSERT_NE(curtain, nullptr);
    FramesUntil([&] { return curtain->IsShow(); });
    ASSERT_FALSE(curtain->IsOpen());

    uint64_t shownAt = 0;
    Disposable shows =
        container.Resolve<SignalBus>()->Subscribe<ShowPanelSignal>([&](const ShowPanelSignal& signal) {
            if (dynamic_cast<CustomMenuPanel*>(signal.Panel)) {
                shownAt = loop.FrameCount();
            }
        });
    CustomMenuPanel* menu = ShowMenu(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(curtain->IsOpen()) << "the show opens the curtain";
    EXPECT_EQ(rateUsAsks->asks, 0);
    ASSERT_GT(FramesUntil([&] { return rateUsAsks->asks > 0; }, 120), 0);
    EXPECT_EQ(loop.FrameCount() - shownAt, 60u) << "one second after the show at the fixed step";
    Frames(180);
    EXPECT_EQ(rateUsAsks->asks, 1);

    // An opened curtain stays registered; the next menu goes on at once.
    HideMenu();
    ASSERT_NE(ShowMenu(true), nullptr);
    EXPECT_EQ(rateUsAsks->asks, 2);
}

TEST_F(MenuPanelTest, TheGameMenuShowsTheCoinsPanelAfterTheCurtainAndOnlyOnce) {
    int coinsShows = 0;
    Disposable shows =
        container.Resolve<SignalBus>()->Subscribe<ShowPanelSignal>([&](const ShowPanelSignal& signal) {
            coinsShows += dynamic_cast<CoinsPanel*>(signal.Panel) ? 1 : 0;
        });
    TransactPanel* curtain = CloseCurtain();
    ASSERT_NE(curtain, nullptr);
    ASSERT_NE(ShowMenu(false), nullptr);
    Frames(30);
    EXPECT_FALSE(manager->IsShow<CoinsPanel>()) << "not while the curtain opens";
    ASSERT_GT(FramesUntil([&] { return manager->IsShow<CoinsPanel>(); }, 120), 0);

    // It stays up through the level; the next menu finds it shown.
    HideMenu();
    EXPECT_TRUE(manager->IsShow<CoinsPanel>());
    ASSERT_NE(ShowMenu(false), nullptr);
    Frames(120);
    EXPECT_EQ(coinsShows, 1);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(MenuPanelTest, AMenuHiddenBeforeTheCurtainHasOpenedAsksNothing) {
    TransactPanel* curtain = CloseCurtain();
    ASSERT_NE(curtain, nullptr);
    ASSERT_NE(ShowMenu(true), nullptr);
    Frames(10);
    HideMenu();
    Frames(120);  // the curtain's timer fires for a menu that is gone
    EXPECT_EQ(rateUsAsks->asks, 0);
}

}  // namespace
}  // namespace tidora
